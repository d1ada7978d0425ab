// The transmitting dialog's form, its progress from any thread, and the
// close control that waits for the end of the transmission.
#include "addons/dialogs/TransmittingDialog.h"
#include "addons/shared/forms/TransmittingDialogForm.h"

#include "platform/qtzixserver/CAppServer.h"

#include <QCoreApplication>
#include <QProgressBar>
#include <QTest>

#include <gtest/gtest.h>

#include <thread>

namespace {

// Finds the bar that the tests read while they drive a TransmittingDialog without a document.
// Progress goes in through setProgress, directly, over the bridge function or from a worker
// thread, and the effect is read from the bar's value and the dialog's visibility. Calls in the
// GUI thread act at once, while those from another thread need their posted events delivered
// first.
QProgressBar* bar(const TransmittingDialog& dialog)
{
    return dialog.findChild<QProgressBar*>(QStringLiteral("TransmitProgressBar"));
}

TEST(TransmittingDialog, FormHasItsCaptionAndBar)
{
    TransmittingDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Transmitting bulk data....."));
    ASSERT_NE(bar(dialog), nullptr);
    EXPECT_EQ(bar(dialog)->geometry(), QRect(30, 30, 300, 31));
    EXPECT_GE(dialog.width(), 340);
    EXPECT_GE(dialog.height(), 77);
    EXPECT_EQ(dialog.memapi(), nullptr);
    // No memory interface was given, so there is nothing to send through and the start reports
    // false.
    EXPECT_FALSE(dialog.startTransmit());
}

TEST(TransmittingDialog, ClosesItselfExactlyAtOneHundred)
{
    TransmittingDialog dialog;
    // The dialog has to be shown first, or the final check for a hidden dialog would pass without
    // it having closed itself.
    dialog.show();
    for (int percent : {50, 99}) {
        dialog.setProgress(percent);
        EXPECT_EQ(bar(dialog)->value(), percent);
        EXPECT_TRUE(dialog.isVisible()) << percent;
    }
    dialog.setProgress(100);
    EXPECT_EQ(bar(dialog)->value(), 100);
    EXPECT_FALSE(dialog.isVisible());
}

TEST(TransmittingDialog, CloseControlWaitsButEscapeEndsItAtAnyTime)
{
    TransmittingDialog dialog;
    dialog.show();
    dialog.setProgress(60);
    EXPECT_FALSE(dialog.close());
    EXPECT_TRUE(dialog.isVisible());
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST(TransmittingDialog, BridgeSetsOnlyATransmittingDialog)
{
    TransmittingDialog dialog;
    QObject other;
    // Null and an object of another type both have to be ignored, which the unchanged initial
    // value confirms before the valid call sets 40.
    TransmittingDialog_setProgress_bridge(nullptr, 40);
    TransmittingDialog_setProgress_bridge(&other, 40);
    EXPECT_EQ(bar(dialog)->value(), TransmittingDialogForm::kInitialProgress);
    TransmittingDialog_setProgress_bridge(&dialog, 40);
    EXPECT_EQ(bar(dialog)->value(), 40);
}

TEST(TransmittingDialog, ProgressFromAWorkerThreadReachesTheDialogInTheGuiThread)
{
    CAppServer* server = CAppServer::Instance();
    TransmittingDialog dialog;
    std::thread worker([&] {
        for (int percent : {10, 20, 30})
            dialog.setProgress(percent);
    });
    worker.join();
    // Nothing touched the widget off the GUI thread; every value is queued.
    EXPECT_EQ(bar(dialog)->value(), TransmittingDialogForm::kInitialProgress);
    QCoreApplication::sendPostedEvents();
    // All three queued values are applied in order, so the bar ends at the last one, 30.
    EXPECT_EQ(bar(dialog)->value(), 30);
    server->release();
}

} // namespace
