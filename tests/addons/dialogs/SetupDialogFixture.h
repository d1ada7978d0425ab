#pragma once

#include "addons/dialogs/DialogsIEditorExtensions.h"
#include "addons/dialogs/SetupDialog.h"
#include "utilities/EditorSettings.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using SetupWrapper = DialogsIEditorExtensions<SetupDialog>;

inline QComboBox* setupList(const SetupWrapper& dialog, const char* name)
{
    return dialog.form().get<QComboBox>(name);
}

inline QStringList entries(const QComboBox* combo)
{
    QStringList texts;
    for (int index = 0; index < combo->count(); ++index)
        texts << combo->itemText(index);
    return texts;
}

// Runs the setup dialog; while it is open, whileOpen acts on it, then OK
// or Cancel ends it. Answers whether it was shown. The dialog is gone when
// this returns.
inline bool runSetupDialog(SetupWrapper* dialog, const std::function<void(SetupWrapper&)>& whileOpen, bool ok)
{
    const QPointer<SetupWrapper> guard(dialog);
    bool shown = false;
    QTimer::singleShot(0, dialog, [dialog, whileOpen, ok, &shown] {
        shown = dialog->isVisible();
        whileOpen(*dialog);
        if (ok)
            dialog->accept();
        else
            dialog->reject();
    });
    dialog->EX_execute();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
    return shown;
}

inline QVariant setting(const char* key)
{
    return NS_Utilities::editorSettings()->value(QLatin1String(key));
}

inline void setSetting(const char* key, const QVariant& value)
{
    NS_Utilities::editorSettings()->setValue(QLatin1String(key), value);
}
