/*
 * Opens a short message box and checks that its width leaves room for the caption in the bold
 * title bar font.
 */
#include "utilities/UserDialogs.h"

#include <QApplication>
#include <QFontMetrics>
#include <QTimer>

#include <gtest/gtest.h>

// A short box is as wide as its whole caption beside a title bar's icon and buttons.
TEST(UserDialogsTest, AShortErrorBoxIsWideEnoughForItsWholeCaption)
{
    const QString caption = QStringLiteral("TALVO-VORN Editor");
    int width = 0;
    // The message call blocks until the box is closed, so the timer is started first. It fires in
    // the box's own event loop, reads the width while the box is shown and then closes it, which
    // lets the call return.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        width = box->width();
        box->done(QMessageBox::Ok);
    });
    NS_Utilities::UserDialogs::instance().detailedMessage(QMessageBox::Warning,
                                                          nullptr,
                                                          caption,
                                                          QStringLiteral("Error opening file"),
                                                          QStringLiteral("bad.vxr: not a library file"),
                                                          QMessageBox::Ok,
                                                          QMessageBox::Ok);
    QFont bold = QApplication::font("QMdiSubWindowTitleBar");
    bold.setBold(true);
    EXPECT_GE(width, QFontMetrics(bold).horizontalAdvance(caption) + 100);
}
