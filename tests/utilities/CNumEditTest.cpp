/*
 * Drives an inline number editor the way a user would: it opens over a control, shows the number,
 * takes keys and closes. The fixture shows a real window and waits until it is active, because the
 * later checks depend on keyboard focus. A signal spy then tells an accepted number from an
 * abandoned one.
 */
#include "utilities/CNumEdit.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class CNumEditTest : public testing::Test {
protected:
    void SetUp() override
    {
        window.resize(200, 100);
        control->setGeometry(10, 10, 60, 20);
        other->setGeometry(100, 10, 60, 20);
        other->setFocusPolicy(Qt::StrongFocus);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    QWidget window;
    QWidget* control = new QWidget(&window);
    QWidget* other = new QWidget(&window);
    // Declared after control, which it is given, and destroyed before the window that owns
    // control.
    NS_Utilities::CNumEdit numEdit{control, "numEdit"};
};

} // namespace

TEST_F(CNumEditTest, ShowsTheNumberWithoutItsUnit)
{
    // The format sets the decimals, so -3 becomes -3.00. The last text is not reformatted and only
    // loses its final word.
    const struct {
        const char* text;
        const char* format;
        QString shown;
    } cases[] = {
        {"12.5 dB", "%.1f", QStringLiteral("12.5")},
        {"-3", "%.2f", QStringLiteral("-3.00")},
        {"1,5\u20ac cents", "%.1f", QStringLiteral("1,5\u20ac ")},
    };
    for (const auto& c : cases) {
        numEdit.doEdit(QString::fromUtf8(c.text), c.format);
        QLineEdit* box = numEdit.editBox();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), c.shown) << c.text;
        EXPECT_TRUE(box->isVisible());
        EXPECT_EQ(box->geometry(), QRect(0, 0, 60, 20));
    }
    EXPECT_EQ(control->findChildren<QLineEdit*>().size(), 1) << "the box is reused";

    NS_Utilities::CNumEdit second(control, "second");
    EXPECT_EQ(second.editBox(), numEdit.editBox());
    EXPECT_EQ(NS_Utilities::CNumEdit(nullptr, "orphan").editBox(), nullptr);
}

TEST_F(CNumEditTest, ReturnProposesTheNumberOnceAndFocusLossProposesNothing)
{
    QSignalSpy proposed(&numEdit, &NS_Utilities::CNumEdit::numberProposed);
    numEdit.doEdit(QStringLiteral("12.5 dB"), "%.1f");
    QLineEdit* box = numEdit.editBox();
    ASSERT_TRUE(box->hasFocus());
    // The keys replace the shown number; added to it they would give 12.542.
    QTest::keyClicks(box, QStringLiteral("42"));
    QTest::keyClick(box, Qt::Key_Return);
    ASSERT_EQ(proposed.size(), 1);
    EXPECT_DOUBLE_EQ(proposed[0][0].toDouble(), 42.0);
    EXPECT_FALSE(box->isVisible());

    numEdit.doEdit(QStringLiteral("7"), "%.0f");
    ASSERT_TRUE(box->hasFocus());
    QFocusEvent toPopup(QEvent::FocusOut, Qt::PopupFocusReason);
    QCoreApplication::sendEvent(box, &toPopup);
    EXPECT_TRUE(box->isVisible()) << "a popup does not end the input";
    other->setFocus();
    EXPECT_FALSE(box->isVisible());
    // Still the one proposal from Return above: leaving the box closed it without a second.
    EXPECT_EQ(proposed.size(), 1);
}
