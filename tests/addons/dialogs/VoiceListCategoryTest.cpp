// The category voice list: a fixed form whose buttons only close it.
#include "addons/dialogs/VoiceListCategory.h"
#include "addons/dialogs/DialogsIEditorExtensions.h"
#include "addons/shared/formbuilder/VListBox.h"
#include "tests/support/FakeMemAPI.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using CategoryWrapper = DialogsIEditorExtensions<VoiceListCategory>;

// Opens the category voice list through its editor wrapper and closes it once with each button,
// checking that no parameter or MIDI data was written and that the wrapper deleted itself. A
// second test works on the bare dialog and checks that repeated language changes refill its lists
// without duplicates.
TEST(VoiceListCategoryTest, OkAndCancelCloseItAndChangeNothing)
{
    FakeMemAPI* api = new FakeMemAPI;
    // The last argument, 64, is the value expected back at (0, 1, 0) after both rounds.
    api->addParam(0, 1, 0, 0, 127, 64);
    for (const char* button : {"OKButton", "CancelButton"}) {
        SCOPED_TRACE(button);
        auto* dialog = new CategoryWrapper(nullptr, nullptr, nullptr, nullptr, QString());
        dialog->EX_postInitialize(api);
        const QPointer<CategoryWrapper> guard(dialog);
        bool shown = false;
        // The timer is set before EX_execute and fires once the dialog's event loop runs, so the
        // click lands while the dialog is open.
        QTimer::singleShot(0, dialog, [dialog, button, &shown] {
            shown = dialog->isVisible();
            dialog->form().get<QAbstractButton>(button)->click();
        });
        dialog->EX_execute();
        // A deferred delete normally waits for an event loop; delivering it here lets the guard
        // turn null before the check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(shown);
        EXPECT_TRUE(guard.isNull());
    }
    EXPECT_TRUE(api->writes().isEmpty());
    EXPECT_TRUE(api->midiWritten().isEmpty());
    EXPECT_EQ(api->value(0, 1, 0), 64);
    api->Release();
}

TEST(VoiceListCategoryTest, ALanguageChangeKeepsEachEntryOnce)
{
    VoiceListCategory dialog;
    // Two calls expose a refill that only appends: "listBox3" would then hold at least 16 entries
    // instead of 8.
    dialog.languageChange();
    dialog.languageChange();
    const FormBuilder& form = dialog.form();
    EXPECT_EQ(form.get<QComboBox>("CategoryComboBox")->count(), 2);
    const struct {
        const char* list;
        int count;
        const char* first;
    } lists[] = {{"listBox2", 11, "NORMAL PRESET1"}, {"listBox3", 8, "BANK A"}, {"listBox4", 3, "PRE1 A01 FullGrand"}};
    for (const auto& list : lists) {
        auto* box = form.get<VListBox>(list.list);
        EXPECT_EQ(box->count(), list.count) << list.list;
        EXPECT_EQ(box->item(0)->text(), QString::fromLatin1(list.first)) << list.list;
    }
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Voice List"));
}

} // namespace
