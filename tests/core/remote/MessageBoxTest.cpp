#include "core/remote/MessageBox.h"

#include "tests/support/RecordingDialogs.h"

#include <QMessageBox>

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
