// The preset receive dialog on the fake document: shown only while the
// presets are missing, its receive with progress, errors, Stop and the
// watchdog, the setup dialog over it, and a close that stops the receive.
#include "addons/dialogs/PresetReceiveDialog.h"
#include "memapi/PreferenceIds.h"
#include "tests/addons/dialogs/BulkDialogFixture.h"
#include "tests/support/FakeClientServices.h"
#include "tests/support/FakePrefs.h"
#include "tests/support/RecordingDialogs.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

namespace {

// These tests drive the preset receive dialog through its real buttons while a fake document
// stands in for the device. Each test hands a callback to run, which works on the shown dialog: it
// clicks Start, emits the document's bulk signals by hand, then checks the buttons, the bar and
// the status label. What the dialog asked of the document is read from data->calls, which keeps
// the requests in order. The preferences must be associated before a dialog is run, because with
// the presets marked as loaded, or with no preferences, it does not show at all.
struct PresetReceiveDialogTest : BulkDialogFixture {
    void SetUp() override
    {
        // The base set-up goes first, so that the preferences are added to the api it leaves
        // behind.
        BulkDialogFixture::SetUp();
        api->MAPI_associate(nullptr, &prefs, 0, nullptr);
    }
    static QPushButton* button(const PresetReceiveDialog& dialog, const char* name)
    {
        return dialog.findChild<QPushButton*>(QLatin1String(name));
    }
    static QProgressBar* bar(const PresetReceiveDialog& dialog) { return dialog.findChild<QProgressBar*>(); }
    static QLabel* status(const PresetReceiveDialog& dialog)
    {
        return dialog.findChild<QLabel*>(QStringLiteral("Status"));
    }
    // Tells that no receive is running. isVisible() is true only while the window itself is shown,
    // so this answers false for a closed dialog and is of use only inside a run callback.
    static bool idle(const PresetReceiveDialog& dialog)
    {
        return button(dialog, "CloseButton")->isEnabled() && button(dialog, "SetupButton")->isEnabled()
               && button(dialog, "StartButton")->isVisible() && !button(dialog, "StopButton")->isVisible();
    }
    // The red status in the bar's place.
    static QString shownStatus(const PresetReceiveDialog& dialog)
    {
        // Gives a null string unless the label is visible and the bar is hidden, so one comparison
        // with the expected text checks the text and the swap of the two widgets together.
        return status(dialog)->isVisible() && !bar(dialog)->isVisible() ? status(dialog)->text() : QString();
    }

    // The api is handed the address of this object, so it has to live as long as a dialog may ask
    // for its preferences.
    FakePrefs prefs;
};

// Both runs share one flag, which their callbacks would set if the dialog came up. The empty call
// list shows as well that no receive was requested behind the user's back.
TEST_F(PresetReceiveDialogTest, LoadedPresetsOrNoPreferencesShowNothing)
{
    prefs.setProperty(NS_Preferences::kPresetLoaded, 1);
    bool shown = false;
    EXPECT_TRUE(run<PresetReceiveDialog>(make<PresetReceiveDialog>(), [&](PresetReceiveDialog&) { shown = true; }));
    // Null now stands where SetUp passed the preferences, which makes the second run the case
    // without any.
    api->MAPI_associate(nullptr, nullptr, 0, nullptr);
    EXPECT_TRUE(run<PresetReceiveDialog>(make<PresetReceiveDialog>(), [&](PresetReceiveDialog&) { shown = true; }));
    // Anything still queued gets its turn before the flag is read; otherwise a late callback could
    // go unnoticed.
    QCoreApplication::processEvents();
    EXPECT_FALSE(shown);
    EXPECT_TRUE(data->calls.isEmpty());
}

TEST_F(PresetReceiveDialogTest, StartReceivesThePresetsAndCompletionLeavesTheDialogOpen)
{
    EXPECT_TRUE(run<PresetReceiveDialog>(make<PresetReceiveDialog>(), [&](PresetReceiveDialog& dialog) {
        EXPECT_TRUE(idle(dialog));
        EXPECT_FALSE(status(dialog)->isVisible());
        button(dialog, "StartButton")->click();
        // The whole list is compared, so Start has to make this one request and no other.
        EXPECT_EQ(data->calls, QStringList{QStringLiteral("requestPresetVoiceBulk()")});
        EXPECT_FALSE(button(dialog, "SetupButton")->isEnabled());
        emit data->bulkProgressChanged(60);
        emit data->bulkProgressChanged(100);
        EXPECT_EQ(bar(dialog)->value(), 100);
        EXPECT_TRUE(idle(dialog));
        EXPECT_TRUE(dialog.isVisible());
        // Reaching 100 does not close the window, so the callback has to leave it by itself.
        button(dialog, "CloseButton")->click();
    }));
}

// Code 2 arrives after progress 30. The dialog stops the request, hides the bar and shows the text
// of that code, and a second Start has to undo this swap.
TEST_F(PresetReceiveDialogTest, AnErrorStopsTheRequestAndShowsItsTextInRedInTheBarsPlace)
{
    EXPECT_TRUE(run<PresetReceiveDialog>(make<PresetReceiveDialog>(), [&](PresetReceiveDialog& dialog) {
        button(dialog, "StartButton")->click();
        emit data->bulkProgressChanged(30);
        emit data->bulkRcvErrorOccurred(2);
        EXPECT_EQ(shownStatus(dialog), QStringLiteral("Bulk Data Byte Count Error!"));
        EXPECT_EQ(status(dialog)->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        EXPECT_EQ(data->calls.last(), QStringLiteral("stopBulkRequest()"));
        EXPECT_TRUE(idle(dialog));
        // A new receive brings the bar back.
        button(dialog, "StartButton")->click();
        EXPECT_TRUE(bar(dialog)->isVisible());
        EXPECT_FALSE(status(dialog)->isVisible());
        // Completes the second receive, so that Close is clicked on an idle dialog.
        emit data->bulkProgressChanged(100);
        button(dialog, "CloseButton")->click();
    }));
}

TEST_F(PresetReceiveDialogTest, StopKeepsTheBarAndNoTimeoutFollows)
{
    EXPECT_TRUE(run<PresetReceiveDialog>(make<PresetReceiveDialog>(), [&](PresetReceiveDialog& dialog) {
        button(dialog, "StartButton")->click();
        emit data->bulkProgressChanged(40);
        button(dialog, "StopButton")->click();
        EXPECT_EQ(data->calls.last(), QStringLiteral("stopBulkRequest()"));
        EXPECT_TRUE(idle(dialog));
        // Twice the limit for the first progress is long enough for a watchdog left running to
        // fire. It would put the timeout text in the bar's place, and the checks below would fail.
        QTest::qWait(2 * kShortTimings.firstProgressMs);
        EXPECT_EQ(bar(dialog)->value(), 40);
        EXPECT_TRUE(bar(dialog)->isVisible());
        EXPECT_FALSE(status(dialog)->isVisible());
        button(dialog, "CloseButton")->click();
    }));
}

// A receive that ends early says what the document told it replaced, as the
// receive dialog says it: informing after the user's Stop or close, warning
// after an error or the watchdog. One that replaced nothing says nothing.
TEST_F(PresetReceiveDialogTest, AReceiveEndedEarlySaysWhatItReplaced)
{
    // The dialog passes this text on unchanged as the informative text of its message; the counts
    // in it are not compared with the progress emitted here.
    const QString kept = QStringLiteral("Preset 1: 7 of 128 voices received; the rest unchanged");
    // Each row ends the receive in its own way and names the text and icon expected. Code 4 has no
    // text of its own, so it borrows "Receive stopped" from the user's Stop, but keeps the warning
    // icon because the user did not ask for the end.
    const struct {
        const char* name;
        std::function<void(PresetReceiveDialog&, FakeVoiceData&)> end;
        const char* outcome;
        QMessageBox::Icon icon;
    } cases[] = {
        {"stop",
         [](PresetReceiveDialog& d, FakeVoiceData&) { button(d, "StopButton")->click(); },
         "Receive stopped",
         QMessageBox::Information},
        {"close",
         [](PresetReceiveDialog& d, FakeVoiceData&) { d.close(); },
         "Receive stopped",
         QMessageBox::Information},
        {"error",
         [](PresetReceiveDialog&, FakeVoiceData& doc) { emit doc.bulkRcvErrorOccurred(1); },
         "Bulk Data Checksum Error!",
         QMessageBox::Warning},
        {"error without a text",
         [](PresetReceiveDialog&, FakeVoiceData& doc) { emit doc.bulkRcvErrorOccurred(4); },
         "Receive stopped",
         QMessageBox::Warning},
        {"watchdog", [](PresetReceiveDialog&, FakeVoiceData&) {}, "Bulk Data Timeout Error!", QMessageBox::Warning},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new recorder for each row, so that the count of boxes starts from zero.
        RecordingDialogs boxes;
        EXPECT_TRUE(run<PresetReceiveDialog>(make<PresetReceiveDialog>(), [&](PresetReceiveDialog& dialog) {
            button(dialog, "StartButton")->click();
            emit data->bulkProgressChanged(5);
            // The document tells what was kept while the end stops the receive.
            emit data->bulkReceiveKept(kept);
            c.end(dialog, *data);
            // The watchdog row does nothing to end the receive, so its box comes only after the
            // silence has lasted long enough. For a box that is already there the wait returns at
            // once.
            EXPECT_TRUE(QTest::qWaitFor([&] { return !boxes.boxes.isEmpty(); }, kRunLimitMs));
            // Guards the first() calls below, which must not be made on an empty list.
            ASSERT_EQ(boxes.boxes.size(), 1);
            EXPECT_EQ(boxes.boxes.first().caption, QStringLiteral("Receive Preset Voices"));
            EXPECT_EQ(boxes.boxes.first().text, QLatin1String(c.outcome));
            EXPECT_EQ(boxes.boxes.first().informativeText, kept);
            EXPECT_EQ(boxes.boxes.first().icon, c.icon);
            // The row that closes the window ends here, as there is no visible dialog left for a
            // second receive.
            if (!dialog.isVisible())
                return;
            EXPECT_TRUE(idle(dialog));
            // The next receive that ends early with nothing kept says nothing more.
            button(dialog, "StartButton")->click();
            button(dialog, "StopButton")->click();
            // Still one box: the text told for the first receive must not be shown again for the
            // second.
            EXPECT_EQ(boxes.boxes.size(), 1);
            button(dialog, "CloseButton")->click();
        }));
    }
}

// Only exactly 100 completes a receive. If 150 counted as completion too, the dialog would turn
// idle at once with no status shown, and the check for the timeout text would fail.
TEST_F(PresetReceiveDialogTest, TheWatchdogIsReArmedByEveryValueButOneHundred)
{
    EXPECT_TRUE(run<PresetReceiveDialog>(make<PresetReceiveDialog>(), [&](PresetReceiveDialog& dialog) {
        button(dialog, "StartButton")->click();
        emit data->bulkProgressChanged(150);
        EXPECT_TRUE(QTest::qWaitFor([&] { return idle(dialog); }, kRunLimitMs));
        EXPECT_EQ(shownStatus(dialog), QStringLiteral("Bulk Data Timeout Error!"));
        EXPECT_EQ(data->calls.last(), QStringLiteral("stopBulkRequest()"));
        button(dialog, "CloseButton")->click();
    }));
}

TEST_F(PresetReceiveDialogTest, SetupOpensTheSetupDialogAndLeavesThisOneIdle)
{
    FakeClientServices services;
    EXPECT_TRUE(run<PresetReceiveDialog>(make<PresetReceiveDialog>(true, &services), [&](PresetReceiveDialog& dialog) {
        button(dialog, "SetupButton")->click();
        // Comparing the whole list proves that one click opens one editor.
        EXPECT_EQ(services.opens, (QList<FakeClientServices::EditorKey>{{QUuid(DialogsModule::guid), 5}}));
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_TRUE(idle(dialog));
        button(dialog, "CloseButton")->click();
    }));
}

TEST_F(PresetReceiveDialogTest, ClosingDuringAReceiveStopsIt)
{
    // Both ways out are tried because Qt handles them differently: close() sends a close event,
    // while Escape reaches the dialog as a key press that rejects it.
    const std::function<void(PresetReceiveDialog&)> closers[] = {
        [](PresetReceiveDialog& dialog) { dialog.close(); },
        [](PresetReceiveDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); },
    };
    for (const auto& closeIt : closers) {
        // The fake document is shared by both rounds, so its calls are cleared for the exact
        // comparison below.
        data->calls.clear();
        EXPECT_TRUE(run<PresetReceiveDialog>(make<PresetReceiveDialog>(), [&](PresetReceiveDialog& dialog) {
            button(dialog, "StartButton")->click();
            emit data->bulkProgressChanged(20);
            closeIt(dialog);
            EXPECT_FALSE(dialog.isVisible());
        }));
        // Checked after the run has ended, so a second stop sent while the dialog goes away would
        // show up here too.
        EXPECT_EQ(data->calls,
                  (QStringList{QStringLiteral("requestPresetVoiceBulk()"), QStringLiteral("stopBulkRequest()")}));
    }
}

// The bridge takes any QObject, so null and a foreign object must be ignored. The last call shows
// the value at once, without events being processed, since it comes from the GUI thread.
TEST_F(PresetReceiveDialogTest, ProgressBridgeActsOnlyOnAPresetReceiveDialog)
{
    PresetReceiveDialog dialog;
    QObject other;
    PresetReceiveDialog_setProgress_bridge(nullptr, 40);
    PresetReceiveDialog_setProgress_bridge(&other, 40);
    EXPECT_NE(bar(dialog)->value(), 40);
    PresetReceiveDialog_setProgress_bridge(&dialog, 40);
    EXPECT_EQ(bar(dialog)->value(), 40);
}

} // namespace
