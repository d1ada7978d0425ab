/*
 * Checks the record of open native parameter windows, one place per board, that the document
 * keeps. A board name is first mapped to its entry; windows are then recorded, dropped when their
 * editor closes, and closed through the client services when another board's window is wanted. The
 * fake services only list the windows they were asked to close, so the widgets live on and can be
 * recorded again.
 */
#include "core/memapi/NativeParamsHelper.h"

#include "core/memapi/TalvoIMemAPIQObject.h"
#include "tests/support/FakeClientServices.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QString kQH = QStringLiteral("XQR715-QH");
const QString kKM = QStringLiteral("XQR715-KM");
const QString kZB = QStringLiteral("XQR715-ZB");
const QString kWQ = QStringLiteral("XQR715-WQ");
const QString kGX = QStringLiteral("XQR715-GX");
const QString kYN = QStringLiteral("XQR715-YN");

// The document needs no memory interface for this. A window's index matches its board's entry, so
// windows[6] goes with entry 6.
struct NativeParamsTest : ::testing::Test {
    TalvoIMemAPIQObject doc{nullptr};
    FakeClientServices cs;
    QWidget windows[8];
};

} // namespace

TEST(NativeParamsHelperEntries, BoardNamesMatchExactly)
{
    struct Case {
        const char* board;
        int entry;
    } const cases[] = {
        {"XQR715-QH", 0},
        {"XQR715-KM", 1},
        {"XQR715-ZB", 2},
        {"XQR715-WQ", 3},
        {"XQR715-JL", 4},
        {"XQR715-GX", 5},
        {"XQR715-YN", 6},
        {"xqr715-yn", -1},
        {"----------", -1},
        {"", -1},
    };
    // The comparison minds letter case, and an unknown or empty name gives -1.
    for (const Case& c : cases)
        EXPECT_EQ(NativeParamsHelper::entryOf(QString::fromLatin1(c.board)), c.entry) << c.board;
}

TEST_F(NativeParamsTest, RecordingAndClosingAWindowOfABoard)
{
    EXPECT_FALSE(doc.NP_anyPluginNativeParamsDialogsOpen());
    EXPECT_EQ(doc.NP_setCurrentNativeParamsEditor(kYN, &windows[6]), 6);
    EXPECT_TRUE(doc.NP_anyPluginNativeParamsDialogsOpen());
    doc.NP_editorClosing(kYN);
    EXPECT_FALSE(doc.NP_anyPluginNativeParamsDialogsOpen());

    // Another letter case names no board and records nothing.
    EXPECT_EQ(doc.NP_setCurrentNativeParamsEditor(QStringLiteral("xqr715-YN"), &windows[6]), -1);
    EXPECT_FALSE(doc.NP_anyPluginNativeParamsDialogsOpen());
}

TEST_F(NativeParamsTest, TheBoardsOwnWindowIsKept)
{
    doc.NP_setCurrentNativeParamsEditor(kKM, &windows[1]);
    // The board's own window comes back, which tells the caller that it is already open.
    EXPECT_EQ(doc.NP_closeAllButOneNativeParamsDialog(kKM, false, &cs), &windows[1]);
    EXPECT_TRUE(cs.closes.isEmpty());

    doc.NP_editorClosing(kKM);
    doc.NP_setCurrentNativeParamsEditor(kQH, &windows[0]);
    // Null means that the board has no window to reuse; the other window was closed and its record
    // dropped in the same call.
    EXPECT_EQ(doc.NP_closeAllButOneNativeParamsDialog(kKM, false, &cs), nullptr);
    EXPECT_EQ(cs.closes, (QList<QWidget*>{&windows[0]}));
    EXPECT_FALSE(doc.NP_anyPluginNativeParamsDialogsOpen());
}

TEST_F(NativeParamsTest, OneCallClosesAtMostOneWindow)
{
    doc.NP_setCurrentNativeParamsEditor(kQH, &windows[0]);
    doc.NP_setCurrentNativeParamsEditor(kWQ, &windows[3]);
    // Null although this board's window is open: the call was spent on closing the other one, and
    // a second call is needed to get the window.
    EXPECT_EQ(doc.NP_closeAllButOneNativeParamsDialog(kWQ, false, &cs), nullptr);
    EXPECT_EQ(doc.NP_closeAllButOneNativeParamsDialog(kWQ, false, &cs), &windows[3]);
    EXPECT_EQ(cs.closes, (QList<QWidget*>{&windows[0]}));

    doc.NP_setCurrentNativeParamsEditor(kZB, &windows[2]);
    doc.NP_setCurrentNativeParamsEditor(kGX, &windows[5]);
    doc.NP_editorClosing(kWQ);
    EXPECT_EQ(doc.NP_closeAllButOneNativeParamsDialog(kGX, true, &cs), nullptr);
    EXPECT_EQ(cs.closes, (QList<QWidget*>{&windows[0], &windows[2]}));
    // The window still recorded is the one of the requested board.
    EXPECT_TRUE(doc.NP_anyPluginNativeParamsDialogsOpen());
}

TEST_F(NativeParamsTest, WindowsDestroyedBehindOurBackAreNeverClosedAgain)
{
    auto gone = std::make_unique<QWidget>();
    doc.NP_setCurrentNativeParamsEditor(kQH, gone.get());
    // Destroying the widget must clear its record, or the document would hold a dangling pointer.
    gone.reset();
    EXPECT_FALSE(doc.NP_anyPluginNativeParamsDialogsOpen());
    EXPECT_EQ(doc.NP_closeAllButOneNativeParamsDialog(kKM, true, &cs), nullptr);
    EXPECT_TRUE(cs.closes.isEmpty());

    // Without client services nothing is closed and the record stays.
    doc.NP_setCurrentNativeParamsEditor(kQH, &windows[0]);
    EXPECT_EQ(doc.NP_closeAllButOneNativeParamsDialog(kKM, false, nullptr), nullptr);
    EXPECT_TRUE(doc.NP_anyPluginNativeParamsDialogsOpen());
}
