#pragma once

#include "addons/dialogs/DialogsIEditorExtensions.h"
#include "addons/dialogs/StoreDialog.h"
#include "tests/support/FakeVoiceData.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

// A document of a few banks for the store dialog: names, editability and
// voice names, every call still recorded by the fake.
class BankedVoiceData : public FakeVoiceData {
public:
    struct Bank {
        QString name;
        bool editable;
        int voices;
    };

    std::vector<Bank> banks;
    QString editName;

    QString bankName(short bank) override
    {
        FakeVoiceData::bankName(bank);
        return inRange(bank) ? banks[bank].name : QString();
    }
    bool isBankEditable(short bank) override
    {
        FakeVoiceData::isBankEditable(bank);
        return inRange(bank) && banks[bank].editable;
    }
    QString voiceNameCategory(short bank, short voice, QString& category) override
    {
        FakeVoiceData::voiceNameCategory(bank, voice, category);
        if (!inRange(bank) || voice < 0 || voice >= banks[bank].voices)
            return {};
        return QStringLiteral("%1 %2").arg(banks[bank].name).arg(voice + 1);
    }
    QString getEditVoiceName() override
    {
        FakeVoiceData::getEditVoiceName();
        return editName;
    }

private:
    bool inRange(short bank) const { return bank >= 0 && bank < short(banks.size()); }
};

// Runs the dialog's execute(); while it is open, whileOpen acts on it. A
// dialog still open afterwards is cancelled, and stayedOpen tells so. The
// dialog is gone when this returns.
using StoreWrapper = DialogsIEditorExtensions<StoreDialog>;

inline void runStoreDialog(StoreWrapper* dialog, const std::function<void(StoreWrapper&)>& whileOpen,
                           bool* stayedOpen = nullptr)
{
    const QPointer<StoreWrapper> guard(dialog);
    QTimer::singleShot(0, dialog, [dialog, whileOpen, stayedOpen] {
        whileOpen(*dialog);
        if (stayedOpen)
            *stayedOpen = dialog->isVisible();
        if (dialog->isVisible())
            dialog->reject();
    });
    dialog->EX_execute();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
}
