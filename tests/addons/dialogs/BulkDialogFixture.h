#pragma once

// The bulk dialogs as the add-on makes them, on the fake document: the
// category names of the description, the watchdog shortened, and the modal
// run driven by a script that a single-shot timer starts inside it.
#include "addons/dialogs/BulkTimings.h"
#include "addons/dialogs/DialogsIEditorExtensions.h"
#include "tests/support/FakeMemAPI.h"
#include "tests/support/FakeVoiceData.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

struct BulkDialogFixture : ::testing::Test {
    // Short enough for a test, long enough that a step of the script never
    // meets a watchdog it did not wait for.
    static constexpr BulkTimings kShortTimings{600, 300, 30};
    // Ends a run whose script forgot to, so a failing test cannot hang.
    static constexpr int kRunLimitMs = 20000;

    void SetUp() override
    {
        api->setQSelf(data);
        BulkTimings::set(kShortTimings);
    }
    void TearDown() override
    {
        BulkTimings::set({});
        api->Release();
    }

    // The names of both bulk kinds, up to the empty one that ends them.
    void setBulkNames(QStringList names)
    {
        names << QString();
        api->addParam(0, 0, 0, 0, int(names.size()) - 1, 0, names);
    }

    template <class T>
    DialogsIEditorExtensions<T>* make(bool withMemApi = true, IClientServices* services = nullptr)
    {
        auto* dialog = new DialogsIEditorExtensions<T>(nullptr, services, nullptr, nullptr, QString());
        if (withMemApi)
            dialog->EX_postInitialize(api);
        return dialog;
    }

    // Runs the dialog's execute with the script started inside its modal
    // loop; answers whether the dialog is gone once the events are handled.
    template <class T>
    bool run(DialogsIEditorExtensions<T>* dialog, std::function<void(T&)> script)
    {
        QPointer<QDialog> guard(dialog);
        QTimer::singleShot(0, dialog, [dialog, script] { script(*dialog); });
        QTimer::singleShot(kRunLimitMs, dialog, [dialog] { dialog->QDialog::done(QDialog::Rejected); });
        dialog->EX_execute();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return guard.isNull();
    }

    FakeMemAPI* api = new FakeMemAPI;
    // The memory interface owns it.
    FakeVoiceData* data = new FakeVoiceData;
};
