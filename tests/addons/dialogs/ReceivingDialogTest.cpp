// The receiving dialog on the fake document: the multi requested as it
// opens, and the three ways it closes itself; the user cannot close it.
#include "addons/dialogs/ReceivingDialog.h"
#include "tests/addons/dialogs/BulkDialogFixture.h"
#include "tests/support/RecordingDialogs.h"

#include <QProgressBar>
#include <QTest>

namespace {

// Drives the receiving dialog by emitting the fake document's progress and error signals by hand
// while the dialog is open. The outcome is read from two records: the request calls in data->calls
// and the message boxes caught in dialogs. Both are compared exactly, so an extra call or box
// fails as well as a missing one.
struct ReceivingDialogTest : BulkDialogFixture {
    RecordingDialogs dialogs;
};

TEST_F(ReceivingDialogTest, RequestsTheMultiAndClosesShortlyAfterCompletion)
{
    EXPECT_TRUE(run<ReceivingDialog>(make<ReceivingDialog>(), [&](ReceivingDialog& dialog) {
        EXPECT_EQ(data->calls, QStringList{QStringLiteral("requestMultiBulk()")});
        emit data->bulkProgressChanged(50);
        emit data->bulkProgressChanged(100);
        EXPECT_EQ(dialog.findChild<QProgressBar*>()->value(), 100);
        // The full bar stays a moment.
        EXPECT_TRUE(dialog.isVisible());
    }));
    EXPECT_TRUE(dialogs.boxes.isEmpty());
    // Completion adds no stopBulkRequest() here, unlike the error and the watchdog.
    EXPECT_EQ(data->calls, QStringList{QStringLiteral("requestMultiBulk()")});
}

TEST_F(ReceivingDialogTest, AnErrorStopsTheRequestShowsItsTextAndCloses)
{
    const struct {
        int code;
        // Code 7 stops the request and closes the dialog like code 2, but without a box.
        const char* text; // null: no message
    } cases[] = {{2, "Bulk Data Byte Count Error!"}, {7, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // The fixture lives through both rounds, so the first round's records would spoil the
        // exact comparisons of the second.
        data->calls.clear();
        dialogs.boxes.clear();
        EXPECT_TRUE(run<ReceivingDialog>(make<ReceivingDialog>(), [&](ReceivingDialog&) {
            // Code 0 must count as no error: one stop and at most one box may follow from the two
            // signals.
            emit data->bulkRcvErrorOccurred(0);
            emit data->bulkRcvErrorOccurred(c.code);
        }));
        EXPECT_EQ(data->calls,
                  (QStringList{QStringLiteral("requestMultiBulk()"), QStringLiteral("stopBulkRequest()")}));
        ASSERT_EQ(dialogs.boxes.size(), c.text ? 1 : 0);
        if (c.text) {
            EXPECT_EQ(dialogs.boxes.first().icon, QMessageBox::Warning);
            EXPECT_EQ(dialogs.boxes.first().caption, QStringLiteral("TALVO-VORN Editor"));
            EXPECT_EQ(dialogs.boxes.first().text, QLatin1String(c.text));
        }
    }
}

TEST_F(ReceivingDialogTest, TheWatchdogTellsTheUserStopsTheRequestAndCloses)
{
    EXPECT_TRUE(run<ReceivingDialog>(make<ReceivingDialog>(), [&](ReceivingDialog& dialog) {
        // Neither the close control nor Escape ends the receive.
        EXPECT_FALSE(dialog.close());
        QTest::keyClick(&dialog, Qt::Key_Escape);
        EXPECT_TRUE(dialog.isVisible());
    }));
    // The lambda emits no signal, so this box comes from the dialog's own timeout.
    ASSERT_EQ(dialogs.boxes.size(), 1);
    EXPECT_EQ(dialogs.boxes.first().text, QStringLiteral("Bulk Data Timeout Error!"));
    EXPECT_EQ(dialogs.boxes.first().icon, QMessageBox::Warning);
    EXPECT_EQ(data->calls, (QStringList{QStringLiteral("requestMultiBulk()"), QStringLiteral("stopBulkRequest()")}));
}

} // namespace
