/*
 * Checks that a message on the GUI thread becomes one warning box whose button is the answer, and
 * off that thread a log line with the answer 0.
 */
#include "core/remote/MessageBox.h"

#include "tests/support/LogCapture.h"
#include "tests/support/RecordingDialogs.h"

#include <QMessageBox>
#include <QThread>

#include <gtest/gtest.h>

TEST(HubMessages, AWarningGoesThroughTheUserDialogs)
{
    RecordingDialogs dialogs;
    dialogs.answers = {QMessageBox::Ok};
    EXPECT_EQ(MessageBox(nullptr, QStringLiteral("Caption"), QStringLiteral("Text")), QMessageBox::Ok);
    ASSERT_EQ(dialogs.boxes.size(), 1);
    EXPECT_EQ(dialogs.boxes.first().icon, QMessageBox::Warning);
    EXPECT_EQ(dialogs.boxes.first().caption, QStringLiteral("Caption"));
    EXPECT_EQ(dialogs.boxes.first().text, QStringLiteral("Text"));
}

TEST(HubMessages, OffTheGuiThreadAWarningIsOnlyLogged)
{
    LogCapture log("vorn.remote");
    RecordingDialogs dialogs;
    // Starts at -1 so that the expected 0 can only come from the call.
    int answer = -1;
    QThread* worker = QThread::create(
        [&answer] { answer = MessageBox(nullptr, QStringLiteral("ERROR"), QStringLiteral("RemoteCtrl-MakeList")); });
    worker->start();
    // After wait the worker has ended, so answer is read without a lock.
    ASSERT_TRUE(worker->wait());
    delete worker;
    EXPECT_EQ(answer, 0);
    EXPECT_TRUE(dialogs.boxes.isEmpty());
    EXPECT_EQ(log.warnings(), QStringList{QStringLiteral("ERROR: RemoteCtrl-MakeList")});
}
