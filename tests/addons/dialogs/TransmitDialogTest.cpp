// The transmit dialog on the fake document: what it offers and sends, Stop
// and completion, the close control refused while sending, and a dialog
// destroyed while shown stopping the document.
#include "addons/dialogs/TransmitDialog.h"
#include "platform/qtzixserver/CAppServer.h"
#include "tests/addons/dialogs/BulkDialogFixture.h"
#include "tests/support/RecordingDialogs.h"

#include <QComboBox>
#include <QGroupBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <thread>

namespace {

// Runs the transmit dialog on the fixture's fake document, which the tests reach as data. They
// click the dialog's buttons and emit progress, kept, failed and ended signals in the document's
// place, then check the title, the bar, the message boxes and the requests recorded in
// data->calls. SetUp supplies two categories before a test makes its dialog. Most tests hand their
// steps to run() as a lambda that works on the dialog while it is shown; the last one builds the
// dialog itself and feeds it from a second thread.
struct TransmitDialogTest : BulkDialogFixture {
    void SetUp() override
    {
        BulkDialogFixture::SetUp();
        setBulkNames({QStringLiteral("Normal User 1"), QStringLiteral("Drum User")});
    }
    static QPushButton* button(const TransmitDialog& dialog, const char* name)
    {
        return dialog.findChild<QPushButton*>(QLatin1String(name));
    }
    // bar, list and title search by type alone and take the first match, so adding another
    // progress bar, combo box or group box to the dialog could change what the tests read.
    static QProgressBar* bar(const TransmitDialog& dialog) { return dialog.findChild<QProgressBar*>(); }
    static QComboBox* list(const TransmitDialog& dialog) { return dialog.findChild<QComboBox*>(); }
    static QString title(const TransmitDialog& dialog) { return dialog.findChild<QGroupBox*>()->title(); }
};

TEST_F(TransmitDialogTest, ListsTheSendableCategoriesAndSendsTheChosenOne)
{
    EXPECT_TRUE(run<TransmitDialog>(make<TransmitDialog>(), [&](TransmitDialog& dialog) {
        EXPECT_EQ(list(dialog)->count(), 2);
        EXPECT_EQ(list(dialog)->itemText(1), QStringLiteral("Drum User"));
        EXPECT_EQ(list(dialog)->maxCount(), 20);
        EXPECT_EQ(list(dialog)->maxVisibleItems(), 20);
        // Choosing the second entry instead of the initial one shows that the list's index is what
        // gets sent: "Drum User" is entry 1, hence sendUserVoiceBulk(1).
        list(dialog)->setCurrentIndex(1);
        button(dialog, "StartButton")->click();
        EXPECT_EQ(data->calls, QStringList{QStringLiteral("sendUserVoiceBulk(1)")});
        EXPECT_EQ(title(dialog), QStringLiteral("Transmitting..."));
        EXPECT_FALSE(dialog.close()) << "refused while sending";
        // Escape reaches QDialog through reject() and not through a close event, so it is a second
        // way out that has to be refused as well.
        QTest::keyClick(&dialog, Qt::Key_Escape);
        EXPECT_TRUE(dialog.isVisible());
        emit data->bulkProgressChanged(101);
        EXPECT_EQ(title(dialog), QStringLiteral("Transmitting...")) << "only exactly 100 completes";
        emit data->bulkProgressChanged(100);
        EXPECT_EQ(title(dialog), QStringLiteral("Transmit completed successfully"));
        // Completion makes the dialog idle again: Start is back and the close refused earlier is
        // now accepted.
        EXPECT_TRUE(button(dialog, "StartButton")->isVisible());
        EXPECT_TRUE(dialog.close());
    }));
}

// A Stop leaves the bar where the send stopped and, when the document told
// which voices went out while it stopped the send, says it in a message.
TEST_F(TransmitDialogTest, StopKeepsTheBarAndSaysWhatWentOutAndASecondStartResetsTheBar)
{
    const QString sent = QStringLiteral("Normal User 1: 45 of 128 voices sent; the rest unchanged on the device");
    RecordingDialogs boxes;
    EXPECT_TRUE(run<TransmitDialog>(make<TransmitDialog>(), [&](TransmitDialog& dialog) {
        button(dialog, "StartButton")->click();
        emit data->bulkProgressChanged(36);
        // The text arrives before Stop is clicked, so the dialog has to hold it until the stop and
        // show it then.
        emit data->bulkSendKept(sent);
        button(dialog, "StopButton")->click();
        EXPECT_EQ(bar(dialog)->value(), 36);
        EXPECT_EQ(title(dialog), QStringLiteral("Transmit"));
        EXPECT_EQ(data->calls.last(), QStringLiteral("stopBulkRequest()"));
        EXPECT_TRUE(list(dialog)->isEnabled());
        // first() needs a non-empty list. A failing ASSERT returns from the lambda only, not from
        // the whole test.
        ASSERT_EQ(boxes.boxes.size(), 1);
        EXPECT_EQ(boxes.boxes.first().text, QStringLiteral("Transmit stopped"));
        EXPECT_EQ(boxes.boxes.first().informativeText, sent);
        // A new start has to clear both the bar, from 36 to 0, and the kept text; otherwise the
        // next Stop would show the old message and make the count 2.
        button(dialog, "StartButton")->click();
        EXPECT_EQ(bar(dialog)->value(), 0);
        // A stop with nothing sent says nothing more.
        button(dialog, "StopButton")->click();
        EXPECT_EQ(boxes.boxes.size(), 1);
        // The last send is run to 100 because the dialog refuses to close while one is under way.
        button(dialog, "StartButton")->click();
        emit data->bulkProgressChanged(100);
        EXPECT_TRUE(dialog.close());
    }));
}

// A send the port stopped ends the window's send by itself: the title and
// a warning say why, with what went out.
TEST_F(TransmitDialogTest, ASendThePortStoppedSaysWhyAndWhatWentOut)
{
    const QString sent = QStringLiteral("Normal User 1: 26 of 128 voices sent; the rest unchanged on the device");
    RecordingDialogs boxes;
    EXPECT_TRUE(run<TransmitDialog>(make<TransmitDialog>(), [&](TransmitDialog& dialog) {
        button(dialog, "StartButton")->click();
        emit data->bulkProgressChanged(19);
        // The order matters to the outcome: what went out, then the reason, then the end of the
        // send. The single box shown combines the first two, the reason as its text and the kept
        // voices as its informative text.
        emit data->bulkSendKept(sent);
        emit data->bulkSendFailed(QStringLiteral("MIDI Port Write Error!"));
        emit data->bulkSendEnded(false);
        EXPECT_EQ(title(dialog), QStringLiteral("MIDI Port Write Error!"));
        EXPECT_TRUE(button(dialog, "StartButton")->isVisible());
        EXPECT_TRUE(button(dialog, "CloseButton")->isEnabled());
        ASSERT_EQ(boxes.boxes.size(), 1);
        EXPECT_EQ(boxes.boxes.first().icon, QMessageBox::Warning);
        EXPECT_EQ(boxes.boxes.first().text, QStringLiteral("MIDI Port Write Error!"));
        EXPECT_EQ(boxes.boxes.first().informativeText, sent);
        // The send had already ended on the document's side, so the dialog must not ask for a stop
        // as well.
        EXPECT_FALSE(data->calls.contains(QStringLiteral("stopBulkRequest()")));
        EXPECT_TRUE(dialog.close());
    }));
}

TEST_F(TransmitDialogTest, ADialogDestroyedWhileShownStopsTheSending)
{
    EXPECT_TRUE(run<TransmitDialog>(make<TransmitDialog>(), [&](TransmitDialog& dialog) {
        button(dialog, "StartButton")->click();
        // The reference is dead from here on, so the result is checked on data after run() has
        // returned.
        delete &dialog;
    }));
    // No entry was chosen, so index 0 is sent; the exact list also shows that the stop is
    // requested only once.
    EXPECT_EQ(data->calls, (QStringList{QStringLiteral("sendUserVoiceBulk(0)"), QStringLiteral("stopBulkRequest()")}));
}

TEST_F(TransmitDialogTest, ProgressFromAnotherThreadIsShownValueByValue)
{
    CAppServer* server = CAppServer::Instance();
    TransmitDialog dialog;
    QList<int> shown;
    // valueChanged fires only when the value differs from the last one, so the list holds each
    // step the bar really took.
    QObject::connect(bar(dialog), &QProgressBar::valueChanged, &dialog, [&](int value) { shown << value; });
    std::thread worker([&] {
        for (int percent : {10, 20, 100})
            dialog.setProgress(percent);
    });
    // After the join all three calls have returned, yet the bar has not moved, because the values
    // wait as events for the GUI thread.
    worker.join();
    EXPECT_TRUE(shown.isEmpty());
    // Posted events are delivered in the order they were queued, giving 10, 20, 100; if the values
    // were merged, only 100 would appear.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(shown, (QList<int>{10, 20, 100}));
    server->release();
}

} // namespace
