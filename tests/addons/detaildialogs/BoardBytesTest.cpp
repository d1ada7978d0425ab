// The bytes a board window and the plug-in element window send through the
// real hub on the shipped set, with a plug-in voice in the edit buffer; each
// edit made on the window's own control as a user makes it: the QH board's
// unison switch stepped on with the value box's key, one byte at 4C 20 00 of
// the board's native block; the plug-in element's LFO speed fader dragged to
// 100, one byte at 4C 10 06.
#include "tests/addons/detaildialogs/DetailWindowsFixture.h"
#include "widgets/CFader.h"
#include "widgets/CTextSlider.h"

#include <QByteArray>
#include <QList>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

using BoardBytesTest = DetailWindowsFixture<>;

TEST_F(BoardBytesTest, TheQHBoardsUnisonSwitchSteppedOnSendsOneByte)
{
    const QString address = QStringLiteral("FEkPluginNativeQH/kPlgNtvQHUnisonSw");
    loadPluginVoice();
    selectBoard(QStringLiteral("XQR715-QH"));
    write(address, 0);
    const std::unique_ptr<QWidget> window = open(kFirstBoard);
    ASSERT_NE(window, nullptr);
    auto* box = window->findChild<CTextSlider*>(QStringLiteral("cTextSlider0"));
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->value(), 0);

    QTest::keyClick(box, Qt::Key_Up);
    settle();
    EXPECT_EQ(proxy.messages(), QList<QByteArray>{QByteArray::fromHex("F07D104B4C200001F7")});
    EXPECT_EQ(read(address), 1);
    EXPECT_EQ(box->displayText(), valueText(address, 1));
}

TEST_F(BoardBytesTest, ThePluginElementsLFOSpeedFaderAt100SendsOneByte)
{
    const QString address = QStringLiteral("00kPluginElement/kPlgElmLFOSpeed");
    loadPluginVoice();
    write(address, 0);
    const std::unique_ptr<QWidget> window = open(kPluginElement);
    ASSERT_NE(window, nullptr);
    auto* fader = window->findChild<CFader*>(QStringLiteral("cFader2468"));
    ASSERT_NE(fader, nullptr);
    ASSERT_EQ(fader->value(), 0);

    fader->setValue(100);
    settle();
    EXPECT_EQ(proxy.messages(), QList<QByteArray>{QByteArray::fromHex("F07D104B4C100664F7")});
    EXPECT_EQ(read(address), 100);
    EXPECT_EQ(window->findChild<CTextSlider*>(QStringLiteral("cTextSlider2467"))->value(), 100);
}

} // namespace
