// The receive dialog on the fake document: what it offers and requests, how
// progress, errors, Stop and the watchdog end a receive, and the close
// control refused while one runs.
#include "addons/dialogs/ReceiveDialog.h"
#include "tests/addons/dialogs/BulkDialogFixture.h"
#include "tests/support/RecordingDialogs.h"

#include <QComboBox>
#include <QGroupBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {

// These tests work the receive dialog by its list, its buttons and the signals of a fake document,
// and read the result from the group box title, the bar and data->calls. The bulk names are set
// before a dialog is made, and they become the entries of its list, followed by the preset voices.
// A test then runs the dialog, presses Start and plays the device's part by emitting progress,
// bank names or errors. Since the window refuses to close during a receive, a callback has to
// bring that receive to an end before it leaves.
struct ReceiveDialogTest : BulkDialogFixture {
    // Reads the texts in list order, so that a comparison covers their order as well; the same
    // positions are what choose() takes.
    static QStringList entries(const ReceiveDialog& dialog)
    {
        const auto* list = dialog.findChild<QComboBox*>(QStringLiteral("ReceiveTypeComboBox"));
        QStringList texts;
        for (int index = 0; index < list->count(); ++index)
            texts << list->itemText(index);
        return texts;
    }
    static QString title(const ReceiveDialog& dialog)
    {
        return dialog.findChild<QGroupBox*>(QStringLiteral("GroupBox"))->title();
    }
    static QPushButton* button(const ReceiveDialog& dialog, const char* name)
    {
        return dialog.findChild<QPushButton*>(QLatin1String(name));
    }
    // For a category the position is also the number requested: entry 1 leads to
    // requestUserVoiceBulk(1).
    static void choose(ReceiveDialog& dialog, int entry)
    {
        dialog.findChild<QComboBox*>(QStringLiteral("ReceiveTypeComboBox"))->setCurrentIndex(entry);
    }
    // Tells that no receive is running. It relies on isVisible(), which is false for every button
    // once the window is closed, so ask it only while the dialog is shown.
    static bool idle(const ReceiveDialog& dialog)
    {
        return button(dialog, "CloseButton")->isEnabled()
               && dialog.findChild<QComboBox*>(QStringLiteral("ReceiveTypeComboBox"))->isEnabled()
               && button(dialog, "StartButton")->isVisible() && !button(dialog, "StopButton")->isVisible();
    }
    // Leaves the dialog by its Close button; answers whether it went.
    static bool leave(ReceiveDialog& dialog)
    {
        button(dialog, "CloseButton")->click();
        return !dialog.isVisible();
    }
};

// With no names the preset entry moves up to position 0, where a category would otherwise be. It
// must still request the presets and not user bank 0.
TEST_F(ReceiveDialogTest, WithoutCategoriesOnlyThePresetVoicesAreOfferedAndRequested)
{
    setBulkNames({});
    EXPECT_TRUE(run<ReceiveDialog>(make<ReceiveDialog>(), [&](ReceiveDialog& dialog) {
        EXPECT_EQ(entries(dialog), QStringList{QStringLiteral("Preset Voices")});
        EXPECT_TRUE(idle(dialog));
        button(dialog, "StartButton")->click();
        EXPECT_EQ(data->calls, QStringList{QStringLiteral("requestPresetVoiceBulk()")});
        // Completion comes first, because the dialog cannot be left while it receives.
        emit data->bulkProgressChanged(100);
        EXPECT_TRUE(leave(dialog));
    }));
}

// Two names give three entries, and entry 1 is the second name. Progress 40 leaves the receive
// running; 100 completes it, which changes the title and enables the controls but keeps the window
// open.
TEST_F(ReceiveDialogTest, StartRequestsTheChosenCategoryAndCompletionLeavesTheDialogOpen)
{
    setBulkNames({QStringLiteral("Normal User 1"), QStringLiteral("Normal User 2")});
    EXPECT_TRUE(run<ReceiveDialog>(make<ReceiveDialog>(), [&](ReceiveDialog& dialog) {
        EXPECT_EQ(entries(dialog),
                  (QStringList{QStringLiteral("Normal User 1"),
                               QStringLiteral("Normal User 2"),
                               QStringLiteral("Preset Voices")}));
        choose(dialog, 1);
        button(dialog, "StartButton")->click();
        EXPECT_EQ(title(dialog), QStringLiteral("Receiving..."));
        EXPECT_FALSE(idle(dialog));
        // The entire list is compared, so choosing the entry must not have requested anything by
        // itself.
        EXPECT_EQ(data->calls, QStringList{QStringLiteral("requestUserVoiceBulk(1)")});
        emit data->bulkProgressChanged(40);
        emit data->bulkProgressChanged(100);
        EXPECT_EQ(title(dialog), QStringLiteral("Receive completed successfully"));
        EXPECT_TRUE(idle(dialog));
        EXPECT_TRUE(dialog.isVisible());
        // A second receive in the same opening.
        choose(dialog, 0);
        button(dialog, "StartButton")->click();
        // Only the last call is compared here, because the list still holds the request of the
        // first receive.
        EXPECT_EQ(data->calls.last(), QStringLiteral("requestUserVoiceBulk(0)"));
        emit data->bulkProgressChanged(100);
        EXPECT_TRUE(leave(dialog));
    }));
}

TEST_F(ReceiveDialogTest, StopWithdrawsARequestBeforeProgressAndCancelsAReceiveAfterIt)
{
    setBulkNames({QStringLiteral("Normal User 1")});
    // What Stop calls depends on whether progress has come: at 0 the request is withdrawn, at 30
    // the receive under way is cancelled.
    const struct {
        int progress;
        const char* call;
    } cases[] = {{0, "stopBulkRequest()"}, {30, "cancelBulkReceive()"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.progress);
        data->calls.clear();
        EXPECT_TRUE(run<ReceiveDialog>(make<ReceiveDialog>(), [&](ReceiveDialog& dialog) {
            button(dialog, "StartButton")->click();
            // For the first row no signal is emitted at all, so it is a request without any reply
            // and not one that reported 0.
            if (c.progress)
                emit data->bulkProgressChanged(c.progress);
            button(dialog, "StopButton")->click();
            EXPECT_EQ(data->calls.last(), QLatin1String(c.call));
            auto* bar = dialog.findChild<QProgressBar*>(QStringLiteral("ReceiveProgressBar"));
            EXPECT_EQ(bar->value(), c.progress) << "the bar stays where the receive stopped";
            EXPECT_EQ(title(dialog), QStringLiteral("Receive stopped"));
            EXPECT_TRUE(idle(dialog));
            // The next receive starts from nothing, so a Stop before its
            // progress withdraws the request again.
            button(dialog, "StartButton")->click();
            // The bar goes back to 0 at Start. After the row with 30, a value left over would make
            // the next Stop cancel instead of withdraw.
            EXPECT_EQ(bar->value(), 0);
            button(dialog, "StopButton")->click();
            EXPECT_EQ(data->calls.last(), QStringLiteral("stopBulkRequest()"));
            EXPECT_TRUE(leave(dialog));
        }));
    }
}

TEST_F(ReceiveDialogTest, ErrorsCancelTheReceiveAndTitleTheGroupWithTheirText)
{
    setBulkNames({QStringLiteral("Normal User 1")});
    // Code 7 has no text of its own, so the title falls back to the words used for a stopped
    // receive.
    const struct {
        int code;
        const char* title;
    } cases[] = {{1, "Bulk Data Checksum Error!"},
                 {2, "Bulk Data Byte Count Error!"},
                 {3, "Bulk Data Number Error!"},
                 {5, "MIDI Port Write Error!"},
                 {7, "Receive stopped"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        data->calls.clear();
        EXPECT_TRUE(run<ReceiveDialog>(make<ReceiveDialog>(), [&](ReceiveDialog& dialog) {
            button(dialog, "StartButton")->click();
            emit data->bulkProgressChanged(20);
            // Sent in the middle of a running receive: the dialog must neither stop nor retitle
            // itself for it.
            emit data->bulkRcvErrorOccurred(0);
            EXPECT_FALSE(idle(dialog)) << "0 is no error";
            emit data->bulkRcvErrorOccurred(c.code);
            // Progress 20 has already come, so an error cancels the receive just as a Stop would
            // at this point.
            EXPECT_EQ(data->calls.last(), QStringLiteral("cancelBulkReceive()"));
            EXPECT_EQ(title(dialog), QLatin1String(c.title));
            EXPECT_EQ(dialog.findChild<QProgressBar*>(QStringLiteral("ReceiveProgressBar"))->value(), 20);
            EXPECT_TRUE(idle(dialog));
            EXPECT_TRUE(leave(dialog));
        }));
    }
}

// While voices come the title names their bank; a receive that ends early
// (Stop, an error, the watchdog) shows how it ended and, when the document
// told what the receive replaced, says it in a message.
TEST_F(ReceiveDialogTest, AReceiveEndedEarlySaysHowItEndedAndWhatItReplaced)
{
    setBulkNames({QStringLiteral("All")});
    // Two banks in one text with a line break between them; the message has to carry it unchanged.
    const QString kept = QStringLiteral(
        "Normal User 1: 128 of 128 voices received;\nDrum User: 7 of 32 voices received; the rest unchanged");
    // Each row gives one way to end the receive, with the words expected both as the title and as
    // the text of the message. Stop and code 4 share their words, and only the icon tells them
    // apart.
    const struct {
        const char* name;
        std::function<void(ReceiveDialog&, FakeVoiceData&)> end;
        const char* title;
        // The user's Stop informs; the device's faults warn.
        QMessageBox::Icon icon;
    } cases[] = {
        {"stop",
         [](ReceiveDialog& d, FakeVoiceData&) { button(d, "StopButton")->click(); },
         "Receive stopped",
         QMessageBox::Information},
        {"error",
         [](ReceiveDialog&, FakeVoiceData& doc) { emit doc.bulkRcvErrorOccurred(2); },
         "Bulk Data Byte Count Error!",
         QMessageBox::Warning},
        {"error without a text",
         [](ReceiveDialog&, FakeVoiceData& doc) { emit doc.bulkRcvErrorOccurred(4); },
         "Receive stopped",
         QMessageBox::Warning},
        {"watchdog", [](ReceiveDialog&, FakeVoiceData&) {}, "Bulk Data Timeout Error!", QMessageBox::Warning},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each row, so that the single box expected below belongs to this row alone.
        RecordingDialogs boxes;
        EXPECT_TRUE(run<ReceiveDialog>(make<ReceiveDialog>(), [&](ReceiveDialog& dialog) {
            button(dialog, "StartButton")->click();
            emit data->bulkReceivingBank(QStringLiteral("Normal User 1"));
            EXPECT_EQ(title(dialog), QStringLiteral("Receiving Normal User 1..."));
            emit data->bulkProgressChanged(60);
            emit data->bulkReceivingBank(QStringLiteral("Drum User"));
            EXPECT_EQ(title(dialog), QStringLiteral("Receiving Drum User..."));
            // The document tells what was kept while the end stops the receive.
            emit data->bulkReceiveKept(kept);
            c.end(dialog, *data);
            // Stop and the errors leave the dialog idle straight away. The watchdog row has an
            // empty end function, so here the wait lasts until the silence is noticed.
            EXPECT_TRUE(QTest::qWaitFor([&] { return idle(dialog); }, kRunLimitMs));
            EXPECT_EQ(title(dialog), QLatin1String(c.title));
            // An empty list would make the first() calls below invalid, so the callback is left
            // here if no box came.
            ASSERT_EQ(boxes.boxes.size(), 1);
            EXPECT_EQ(boxes.boxes.first().text, QLatin1String(c.title));
            EXPECT_EQ(boxes.boxes.first().informativeText, kept);
            EXPECT_EQ(boxes.boxes.first().icon, c.icon);
            // A bank named after the end leaves the title alone.
            emit data->bulkReceivingBank(QStringLiteral("Normal User 2"));
            EXPECT_EQ(title(dialog), QLatin1String(c.title));
            // The next receive that ends early with nothing kept says nothing more.
            button(dialog, "StartButton")->click();
            button(dialog, "StopButton")->click();
            // The count stays at one, which shows that the kept text is dropped with the receive
            // it belongs to.
            EXPECT_EQ(boxes.boxes.size(), 1);
            EXPECT_TRUE(leave(dialog));
        }));
    }
}

// close() returns false when the dialog refuses its close event, and Escape must not get round
// that by rejecting the dialog. After 100 the same close() succeeds.
TEST_F(ReceiveDialogTest, TheWindowStaysWhileReceiving)
{
    setBulkNames({QStringLiteral("Normal User 1")});
    EXPECT_TRUE(run<ReceiveDialog>(make<ReceiveDialog>(), [&](ReceiveDialog& dialog) {
        button(dialog, "StartButton")->click();
        EXPECT_FALSE(dialog.close());
        QTest::keyClick(&dialog, Qt::Key_Escape);
        EXPECT_TRUE(dialog.isVisible());
        emit data->bulkProgressChanged(100);
        EXPECT_TRUE(dialog.close());
    }));
}

TEST_F(ReceiveDialogTest, TheWatchdogStopsASilentRequest)
{
    setBulkNames({QStringLiteral("Normal User 1")});
    EXPECT_TRUE(run<ReceiveDialog>(make<ReceiveDialog>(), [&](ReceiveDialog& dialog) {
        button(dialog, "StartButton")->click();
        emit data->bulkProgressChanged(10);
        // Each step re-arms the shorter watchdog; silence after it ends the request.
        EXPECT_TRUE(QTest::qWaitFor([&] { return idle(dialog); }, kRunLimitMs));
        EXPECT_EQ(title(dialog), QStringLiteral("Bulk Data Timeout Error!"));
        // The watchdog withdraws the request even though progress 10 has come, where Stop or an
        // error would call cancelBulkReceive().
        EXPECT_EQ(data->calls.last(), QStringLiteral("stopBulkRequest()"));
        EXPECT_TRUE(leave(dialog));
    }));
}

// The argument false makes the dialog without a memory interface. EX_execute is called directly,
// as no window is expected for a callback to work on, and the dialog still has to delete itself.
TEST_F(ReceiveDialogTest, WithoutAMemoryInterfaceNothingIsShownAndTheDialogGoes)
{
    auto* dialog = make<ReceiveDialog>(false);
    // The dialog deletes itself, so the plain pointer may dangle afterwards; the guard turns null
    // instead.
    QPointer<QDialog> guard(dialog);
    dialog->EX_execute();
    // A deleteLater() is carried out only when its event is delivered. No event loop runs here, so
    // the event is sent by hand before the guard is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
    EXPECT_TRUE(data->calls.isEmpty());
}

TEST_F(ReceiveDialogTest, ProgressBridgeActsOnlyOnAReceiveDialog)
{
    ReceiveDialog dialog;
    QObject other;
    ReceiveDialog_setProgress_bridge(nullptr, 40);
    ReceiveDialog_setProgress_bridge(&other, 40);
    auto* bar = dialog.findChild<QProgressBar*>(QStringLiteral("ReceiveProgressBar"));
    // Neither null nor a foreign object may move the bar. This works because the bar does not
    // start at 40, the value used for all three calls.
    EXPECT_NE(bar->value(), 40);
    ReceiveDialog_setProgress_bridge(&dialog, 40);
    EXPECT_EQ(bar->value(), 40);
}

} // namespace
