/*
 * Checks how the surface manager moves through its tree of windows and draws the one it reaches. A
 * route is a row of bytes closed by an end mark; its first number picks a top tree, and the
 * following ones lead through categories to a page. The tests set up a SurfaceHub, change its
 * state through the peer, call the manager and compare the route, the LCD rows, the exit and entry
 * messages and the displays asked for. What was sent at start-up is held apart in started, and
 * clear drops what a test's own preparation sent.
 */
#include "tests/core/remote/SurfaceHub.h"
#include "tests/support/LogCapture.h"

#include <QByteArray>
#include <QList>

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr int kMaster = 16; // the fixture's two banks of eight parts
constexpr unsigned char kLit = 127;

QByteArray hex(const char* text)
{
    return QByteArray::fromHex(text);
}

// "2-0-5" for a route, "open" for one without an end mark.
QByteArray routeText(const TreeRoute& route)
{
    const int length = CRemoteCtrlMng::RouteLength(route);
    if (length < 0)
        return "open";
    QList<QByteArray> numbers;
    for (int i = 0; i < length; ++i)
        numbers.append(QByteArray::number(route[size_t(i)]));
    return numbers.join('-');
}

TreeRoute route(std::initializer_list<int> numbers)
{
    // Filling with the end mark first closes the route after its last number. The list must be
    // shorter than kRouteSize: a full one would leave no end mark, and the copy has no bound of
    // its own.
    TreeRoute built;
    built.fill(kRouteEnd);
    std::copy(numbers.begin(), numbers.end(), built.begin());
    return built;
}

// The whole-row LCD messages among the messages sent.
QList<QByteArray> rowMessages(const QList<QByteArray>& messages)
{
    QList<QByteArray> rows;
    for (const QByteArray& message : messages) {
        if (message.size() == 63 && message.startsWith(hex("F07D103E0E60")))
            rows.append(message);
    }
    return rows;
}

QList<QByteArray> shortMessages(const QList<QByteArray>& messages)
{
    QList<QByteArray> found;
    for (const QByteArray& message : messages) {
        // Three bytes are the windows' key messages. toHex writes lower case, so expected values
        // read 90267f, not 90267F.
        if (message.size() == 3)
            found.append(message.toHex());
    }
    return found;
}

QByteArray rowMessage(bool upper, const QByteArray& text)
{
    // leftJustified pads but doesn't cut, so an expected text of more than 55 characters gives a
    // message that matches nothing.
    return hex("F07D103E0E60") + char(upper ? 0x00 : 0x38) + text.leftJustified(55, ' ') + hex("F7");
}

// Stores a value through the manager's own parameter access.
void setParam(SurfaceHub& h, const char* address, int value)
{
    // The parameter info holds only a pointer, so these bytes must live until the call returns. A
    // failed assertion leaves this helper but not the test that called it.
    QByteArray bytes = hex(address);
    _RCPARAM_INFO info;
    info.address = reinterpret_cast<unsigned char*>(bytes.data());
    info.value = value;
    QString text;
    ASSERT_EQ(h.mng().ChangeDocumentParam(&info, text, 1, CRemoteCtrlMng::kChangeAbsolute), 1) << address;
}

// The manager with the master channel selected and key 26's LED lit: VOICE
// fits.
void selectMaster(SurfaceHub& h)
{
    h.peer().selectedCh() = kMaster;
    h.peer().keyInfo()[26].cLedStatus = kLit;
}

// One value per seven-cell field: three digits and four blanks. The last field has no blanks here
// because rowMessage adds them.
const QByteArray kMixerValues = "100    100    100    100    100    100    100    100";

} // namespace

TEST(RemotePages, StartUpDrawsMixerAndEntersIt)
{
    SurfaceHub h;
    ASSERT_TRUE(h.built);
    // In the starting mode the mixer leaves the upper row blank and puts its values in the lower.
    // Both rows go out before the window's entry message, which comes last.
    EXPECT_EQ(rowMessages(h.started), (QList<QByteArray>{rowMessage(true, {}), rowMessage(false, kMixerValues)}));
    ASSERT_FALSE(h.started.isEmpty());
    EXPECT_EQ(h.started.last(), hex("90267F"));
    EXPECT_EQ(routeText(h.peer().currentRoute()), "0");
}

TEST(RemotePages, RedrawFollowsTheDisplayMode)
{
    SurfaceHub h;
    h.peer().dispMode() = 1;
    h.peer().dispFader() = 1;
    // This spill counter and the fader flag are left over from an earlier drawing. A redraw has to
    // reset both, or old widths would go on padding the new texts.
    h.peer().lcdAddrList()[0].nUpperOver = 2;
    h.mng().RedrawLcdPage();
    EXPECT_EQ(h.toSurface(), (QList<QByteArray>{rowMessage(true, "PART"), rowMessage(false, {})}));
    EXPECT_EQ(h.lcdRow(0), QByteArray("PART").leftJustified(55, ' '));
    EXPECT_EQ(h.peer().dispFader(), 0);
    EXPECT_EQ(h.peer().lcdAddrList()[0].nUpperOver, 0);
}

TEST(RemotePages, ConstantLineWithoutTextStopsTheDrawing)
{
    SurfaceHub h;
    h.peer().dispMode() = 1;
    h.peer().windowInfo()[0].pPartMixerForm->vNameConst[0].pStr = QByteArray();
    EXPECT_EQ(h.mng().MakeLcdString(0), 0);
    EXPECT_TRUE(h.toSurface().isEmpty());
}

TEST(RemotePages, MixerShowsTheLinesOfTheCurrentBank)
{
    SurfaceHub h;
    // The middle bytes 01 and 09 are eight apart, one bank of parts. Both values therefore belong
    // to the second field, 80 in bank 0 and 90 in bank 1, and each bank must show its own.
    setParam(h, "37010B", 80);
    setParam(h, "37090B", 90);
    for (const auto& [bank, second] : {std::pair{0, " 80   "}, std::pair{1, " 90   "}}) {
        h.peer().currentBank() = bank;
        h.mng().RedrawLcdPage();
        EXPECT_EQ(h.lcdRow(1).mid(0, 13), QByteArray("100    ") + second) << bank;
    }
}

TEST(RemotePages, WindowsOutsideTheListDrawNothing)
{
    SurfaceHub h;
    for (const int window : {-1, 2, 255})
        EXPECT_EQ(h.mng().MakeLcdString(window), 0) << window;
    h.peer().windowInfo()[1].pMultiEditForm.reset();
    EXPECT_EQ(h.mng().MakeLcdString(1), 0);
    EXPECT_TRUE(h.toSurface().isEmpty());
}

TEST(RemotePages, RouteSearches)
{
    struct Case {
        TreeRoute route;
        int window;
        int category;
        int shift;
    };
    TreeRoute open;
    open.fill(0);
    // In these cases a route leads to a window or to a category, not to both, and -1 stands for no
    // answer. Tree 2 has two categories: the first with six pages and a shift number of 4, the
    // second with three pages and none. Numbers after a window are ignored, so 2-0-5-0 finds the
    // same window as 2-0-5, while a route without an end mark finds nothing.
    const Case cases[] = {
        {route({0}), 0, -1, -1},
        {route({1}), 1, -1, -1},
        {route({2}), -1, 2, -1},
        {route({2, 0}), -1, 6, 4},
        {route({2, 1}), -1, 3, -1},
        {route({2, 0, 5}), 1, -1, -1},
        {route({2, 1, 2}), 0, -1, -1},
        {route({3, 1}), 1, -1, -1},
        {route({2, 2}), -1, -1, -1},
        {route({2, 0, 6}), -1, -1, -1},
        {route({4}), -1, -1, -1},
        {route({}), -1, -1, -1},
        {open, -1, -1, -1},
        {route({2, 0, 5, 0}), 1, -1, -1},
    };
    SurfaceHub h;
    for (const Case& c : cases) {
        EXPECT_EQ(h.mng().GetWindowNumber(c.route), c.window) << routeText(c.route).constData();
        EXPECT_EQ(h.mng().GetCategorySize(c.route), c.category) << routeText(c.route).constData();
        EXPECT_EQ(h.mng().GetDispShiftNumber(c.route), c.shift) << routeText(c.route).constData();
    }
}

TEST(RemotePages, SearchesStayInsideTheRoute)
{
    SurfaceHub h;
    const WindowTreeList* pages = h.peer().topWindowTree()[2].pTree.get();
    ASSERT_NE(pages, nullptr);
    TreeRoute open;
    open.fill(0);
    int out = 77;
    // The last slot is refused like the levels outside the route. A failed search returns 0 and
    // must leave its output alone, which the 77 shows.
    for (const int level : {-1, kRouteSize, kRouteSize - 1}) {
        EXPECT_EQ(h.mng().SearchWindowNumber(pages, open, level, out), 0) << level;
        EXPECT_EQ(h.mng().SearchCategorySize(pages, open, level, out), 0) << level;
        EXPECT_EQ(h.mng().SearchDispShiftNumber(pages, open, level, out), 0) << level;
    }
    EXPECT_EQ(h.mng().SearchWindowNumber(nullptr, route({0}), 0, out), 0);
    EXPECT_EQ(out, 77);
}

TEST(RemotePages, CopyRouteWritesAtMostARouteAndEndsIt)
{
    // Routes as bytes: 16 of them, the end mark FF.
    const auto bytes = [](const char* text) {
        TreeRoute built;
        const QByteArray raw = hex(text);
        EXPECT_EQ(raw.size(), kRouteSize) << text;
        std::copy_n(raw.begin(), kRouteSize, built.begin());
        return built;
    };
    struct Case {
        const char* name;
        const char* to;
        QByteArray from;
        int limit;
        const char* expected;
    };
    // Bytes after a copied end mark keep their old values, and a copy cut by the limit adds no
    // mark of its own at the cut. Only when the target would have no end at all does its last byte
    // become FF, so sixteen sevens keep fifteen of them.
    const Case cases[] = {
        {"shorter brings its end",
         "05050505050505050505050505050505",
         hex("0102FF"),
         kRouteSize,
         "0102FF05050505050505050505050505"},
        {"cut to the limit",
         "0909FFFFFFFFFFFFFFFFFFFFFFFFFFFF",
         hex("0102030405FF"),
         2,
         "0102FFFFFFFFFFFFFFFFFFFFFFFFFFFF"},
        {"no end in sixteen",
         "05050505050505050505050505050505",
         QByteArray(16, 7),
         kRouteSize,
         "070707070707070707070707070707FF"},
        {"longer than a route",
         "05050505050505050505050505050505",
         QByteArray(40, 7),
         40,
         "070707070707070707070707070707FF"},
        {"nothing to copy",
         "05050505050505050505050505050505",
         QByteArray(),
         kRouteSize,
         "050505050505050505050505050505FF"},
    };
    for (const Case& c : cases) {
        TreeRoute to = bytes(c.to);
        CRemoteCtrlMng::CopyRoute(to, c.from, c.limit);
        EXPECT_EQ(to, bytes(c.expected)) << c.name;
    }
}

TEST(RemotePages, PagingMovesThroughTheTree)
{
    struct Case {
        const char* start;
        int direction;
        bool pageShift;
        QByteArray route;
        QList<QByteArray> keyMessages; // exit of the old window, entry of the new
        int display;                   // of the window asked for; 0 none
    };
    // A plain step goes to the neighbouring page, then into the next category, and wraps at the
    // tree's ends. A shifted step stops at the shift number: 2-0-1 goes forward to 2-0-4, and only
    // from there to 2-1-0. Backwards, 2-0-5 also stops at 2-0-4, while 2-0-2, already before it,
    // goes to the last page of the previous category. Window 1 has no messages of its own, so
    // moves from or to it send just the other window's.
    const Case cases[] = {
        {"2-0-5", 1, false, "2-1-0", {"90267f"}, 3},
        {"2-1-0", -1, false, "2-0-5", {"902600"}, 3},
        {"2-1-2", 1, false, "2-0-0", {"902600", "90267f"}, 3},
        {"2-0-0", -1, false, "2-1-2", {"902600", "90267f"}, 3},
        {"2-0-1", 1, true, "2-0-4", {"90267f"}, 3},
        {"2-0-4", 1, true, "2-1-0", {"902600", "90267f"}, 3},
        {"2-0-5", -1, true, "2-0-4", {"90267f"}, 3},
        {"2-0-2", -1, true, "2-1-2", {"902600", "90267f"}, 3},
        {"2-1-0", -1, true, "2-0-5", {"902600"}, 3},
        {"3-1", 1, false, "3-0", {"90267f"}, 4},
        {"3-0", -1, false, "3-1", {"902600"}, 4},
        {"3-0", 1, false, "3-1", {"902600"}, 4},
        {"2-0-1", 0, false, "2-0-1", {}, 3},
        {"0", 1, false, "0", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((QByteArray(c.start) + " by " + QByteArray::number(c.direction) + (c.pageShift ? " shifted" : ""))
                         .constData());
        SurfaceHub h(c.start);
        ASSERT_TRUE(h.built);
        // The starting route is entered first and its messages are then cleared, so that only the
        // page change is compared below.
        h.mng().Refresh(CRemoteCtrlMng::kRefreshInit);
        ASSERT_EQ(routeText(h.peer().currentRoute()), c.start);
        h.clear();
        h.peer().keyInfo()[49].cKeyStatus = c.pageShift ? kLit : 0;
        const int result = h.mng().ChangeLcdPage(c.direction);
        EXPECT_EQ(routeText(h.peer().currentRoute()), c.route);
        EXPECT_EQ(shortMessages(h.toSurface()), c.keyMessages);
        if (c.display == 0) {
            EXPECT_EQ(result, -1);
            EXPECT_TRUE(h.toSurface().isEmpty());
            EXPECT_TRUE(h.opened.isEmpty());
            continue;
        }
        EXPECT_EQ(result, 0);
        EXPECT_EQ(rowMessages(h.toSurface()).size(), 2);
        // The display is the top tree's number plus one, followed by the route's second number.
        // Paging stays within one top tree and gives -1 as the third value.
        EXPECT_EQ(h.opened, (QList<std::array<int, 3>>{{c.display, h.peer().currentRoute()[1], -1}}));
    }
}

TEST(RemotePages, PagingKeepsRouteBytesBelowTheEndMark)
{
    SurfaceHub h;
    TOP_WINDOW_TREE wide;
    wide.pTree = std::make_unique<WindowTreeList>(300);
    for (windowTreeStruct& leaf : *wide.pTree)
        leaf.nWindowNo = 0;
    h.peer().topWindowTree().push_back(std::move(wide));
    // A byte of 255 would read as the end mark, so 254 is the highest page a route can hold. Of
    // the 300 pages, a step on from 254 goes to 0 and a step back from 0 goes to 254.
    h.peer().currentRoute() = route({4, 254});
    EXPECT_EQ(h.mng().ChangeLcdPage(1), 0);
    EXPECT_EQ(routeText(h.peer().currentRoute()), "4-0");
    EXPECT_EQ(h.mng().ChangeLcdPage(-1), 0);
    EXPECT_EQ(routeText(h.peer().currentRoute()), "4-254");
}

TEST(RemotePages, SelectionTakesTheFittingTopTree)
{
    for (const bool shift : {false, true}) {
        SCOPED_TRACE(shift ? "shift held" : "shift free");
        SurfaceHub h;
        selectMaster(h);
        h.peer().keyInfo()[44].cKeyStatus = shift ? kLit : 0;
        h.mng().ChangeLcdPage();
        EXPECT_EQ(routeText(h.peer().currentRoute()), "1");
        EXPECT_EQ(routeText(h.peer().windFormInfo()[0].pSavedRoute), "0");
        EXPECT_EQ(shortMessages(h.toSurface()), QList<QByteArray>{"902600"});
        EXPECT_EQ(rowMessages(h.toSurface()),
                  (QList<QByteArray>{rowMessage(true, "Volume Arp Ho"), rowMessage(false, "100    OFF")}));
        // The new route is just 1, so the second value is its end mark, 255. The third is the
        // display that was left, 1 for tree 0; with the shift key held it is -1.
        EXPECT_EQ(h.opened, (QList<std::array<int, 3>>{{2, 255, shift ? -1 : 1}}));
    }
}

TEST(RemotePages, SelectionReadsBackTheSavedRouteOfAFormat)
{
    SurfaceHub h("2-0-5");
    selectMaster(h);
    h.mng().ChangeLcdPage();
    // VOICE's format was never shown: its saved route is all zeros, ended at
    // the old route's length.
    EXPECT_EQ(routeText(h.peer().currentRoute()), "1-0-0");
    EXPECT_EQ(routeText(h.peer().windFormInfo()[0].pSavedRoute), "2-0-5");

    h.clear();
    h.peer().selectedCh() = 0;
    h.peer().keyInfo()[26].cLedStatus = 0;
    h.mng().ChangeLcdPage();
    // The fitting tree gives the first number and the saved 2-0-5 the rest. Tree 0 is a window
    // itself, so the trailing 0-5 doesn't matter for drawing, but it is kept in the route.
    EXPECT_EQ(routeText(h.peer().currentRoute()), "0-0-5");
    EXPECT_EQ(routeText(h.peer().windFormInfo()[1].pSavedRoute), "1-0-0");
    EXPECT_EQ(shortMessages(h.toSurface()), QList<QByteArray>{"90267f"});
    EXPECT_EQ(h.opened, (QList<std::array<int, 3>>{{1, 0, 2}}));
}

TEST(RemotePages, SelectionWithinOneFormatKeepsTheRoute)
{
    SurfaceHub h("2-0-5");
    h.mng().ChangeLcdPage();
    // Trees 0 and 2 share a format, so no saved route is read back: only the first number changes.
    // Window 1 is left without a message, and the mixer sends its entry.
    EXPECT_EQ(routeText(h.peer().currentRoute()), "0-0-5");
    EXPECT_EQ(shortMessages(h.toSurface()), QList<QByteArray>{"90267f"});
    EXPECT_EQ(rowMessages(h.toSurface()).last(), rowMessage(false, kMixerValues));
    EXPECT_EQ(h.opened, (QList<std::array<int, 3>>{{1, 0, 3}}));
}

TEST(RemotePages, SelectionWithoutAFittingTreeChangesNothing)
{
    SurfaceHub h;
    // Channel 0 with the LED off fits the mixer and the master channel with it lit fits VOICE;
    // this mixture fits neither.
    h.peer().selectedCh() = 3;
    h.peer().keyInfo()[26].cLedStatus = kLit;
    const QByteArray lower = h.lcdRow(1);
    h.mng().ChangeLcdPage();
    EXPECT_EQ(routeText(h.peer().currentRoute()), "0");
    EXPECT_EQ(h.lcdRow(1), lower);
    EXPECT_TRUE(h.toSurface().isEmpty());
    EXPECT_TRUE(h.opened.isEmpty());
}

TEST(RemotePages, SelectionFromABrokenRouteRestoresTheInitialRoute)
{
    TreeRoute open;
    open.fill(0);
    // One route has no end mark, and the other names a top tree that isn't there. Neither can be
    // left properly, so the manager goes back to route 0 without drawing or sending.
    for (const TreeRoute& broken : {open, route({9, 0})}) {
        SCOPED_TRACE(routeText(broken).constData());
        SurfaceHub h;
        selectMaster(h);
        h.peer().currentRoute() = broken;
        h.mng().ChangeLcdPage();
        EXPECT_EQ(routeText(h.peer().currentRoute()), "0");
        EXPECT_TRUE(h.toSurface().isEmpty());
        EXPECT_TRUE(h.opened.isEmpty());
    }
}

TEST(RemotePages, RouteWithoutEndMarkIsSavedWithOne)
{
    SurfaceHub h;
    h.peer().currentRoute().fill(0);
    h.mng().SaveCurrentRoute();
    // All sixteen bytes were numbers, so the last gives way to the end mark and fifteen remain.
    EXPECT_EQ(CRemoteCtrlMng::RouteLength(h.peer().windFormInfo()[0].pSavedRoute), kRouteSize - 1);
}

TEST(RemotePages, SavedRouteWithoutEndMarkStillEndsTheRoute)
{
    SurfaceHub h;
    selectMaster(h);
    // Only as many numbers are read back as the old route had. That was one, and the chosen tree's
    // number 1 takes its place, so none of the sevens shows.
    h.peer().windFormInfo()[1].pSavedRoute.fill(7);
    h.mng().ChangeLcdPage();
    EXPECT_EQ(routeText(h.peer().currentRoute()), "1");
    EXPECT_EQ(h.peer().currentRoute().back(), kRouteEnd);
    EXPECT_EQ(h.opened.size(), 1);
}

TEST(RemotePages, MultiEditDrawsItsLinesInBothModes)
{
    struct Case {
        const char* name;
        int mode;
        std::function<void(SurfaceHub&)> prepare;
        QByteArray upper;
        QByteArray lower;
    };
    // Mode 0 shows names above values; mode 1 shows the window's title in the last upper field and
    // the names below. Bit mask 0 picks the lowest bit of the value: 100 is even and gives 0, 101
    // gives 1. Own text replaces name and value alike, cut to its length of five. An address the
    // manager doesn't know shows six asterisks or the set invalid text, and a line for field 8 is
    // left out while the others are still drawn.
    const Case cases[] = {
        {"values", 0, {}, "Volume Arp Ho", "100    OFF"},
        {"names", 1, {}, QByteArray(49, ' ') + "VOICE", "Volume Arp Ho"},
        {"display style", 0, [](SurfaceHub& h) { setParam(h, "407016", 1); }, "Volume Arp Ho", "100    ON"},
        {"bit mask",
         0,
         [](SurfaceHub& h) { h.peer().windowInfo()[1].pMultiEditForm->vParam[0].nBitMaskNo = 0; },
         "Volume Arp Ho",
         "0      OFF"},
        {"bit mask set",
         0,
         [](SurfaceHub& h) {
             setParam(h, "400001", 101);
             h.peer().windowInfo()[1].pMultiEditForm->vParam[0].nBitMaskNo = 0;
         },
         "Volume Arp Ho",
         "1      OFF"},
        {"own text",
         0,
         [](SurfaceHub& h) {
             PARAM_STR_INFO& line = h.peer().windowInfo()[1].pMultiEditForm->vParam[0];
             line.nTextKind = 1;
             line.pText = "LEVEL-OF-IT";
             line.nTextLen = 5;
         },
         "LEVEL  Arp Ho",
         "LEVEL  OFF"},
        {"invalid character",
         0,
         [](SurfaceHub& h) { h.peer().windowInfo()[1].pMultiEditForm->vParam[1].pAddress = hex("7F7F7F"); },
         "Volume ******",
         "100    ******"},
        {"invalid text",
         1,
         [](SurfaceHub& h) {
             h.peer().windowInfo()[1].pMultiEditForm->vParam[1].pAddress = hex("7F7F7F");
             h.peer().invalidType() = 1;
             h.peer().invalidStr() = {'N', '/', 'A'};
         },
         QByteArray(49, ' ') + "VOICE",
         "Volume N/A"},
        {"field outside the list",
         0,
         [](SurfaceHub& h) { h.peer().windowInfo()[1].pMultiEditForm->vParam[0].nField = 8; },
         "       Arp Ho",
         "       OFF"},
        {"two cells",
         1,
         [](SurfaceHub& h) {
             std::vector<PARAM_STR_INFO>& lines = h.peer().windowInfo()[1].pMultiEditForm->vParam;
             lines[0].nWidth = 2;
             lines[1].nField = 2;
         },
         QByteArray(49, ' ') + "VOICE",
         "Volume        Arp Ho"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SurfaceHub h;
        h.peer().currentRoute() = route({1});
        h.peer().dispMode() = c.mode;
        // Calling an empty std::function throws, so the cases without a preparation are skipped
        // here.
        if (c.prepare)
            c.prepare(h);
        h.clear();
        h.mng().RedrawLcdPage();
        EXPECT_EQ(h.toSurface(), (QList<QByteArray>{rowMessage(true, c.upper), rowMessage(false, c.lower)}));
    }
}

TEST(RemotePages, RefreshLcdValueRewritesTheValueRowAndSchedulesARedraw)
{
    for (const int window : {0, 1}) {
        SCOPED_TRACE(window);
        SurfaceHub h;
        h.peer().currentRoute() = route({window});
        h.peer().dispMode() = 1;
        h.mng().RedrawLcdPage();
        const QByteArray upper = h.lcdRow(0);
        h.clear();
        // Mode 1 had names or blanks in the lower row. The values replace them for now while the
        // upper row stays, and the count of 10 with the page flag schedules the redraw that
        // follows.
        EXPECT_EQ(h.mng().RefreshLcdValue(), 1);
        EXPECT_EQ(h.toSurface(), QList<QByteArray>{rowMessage(false, window == 0 ? kMixerValues : "100    OFF")});
        EXPECT_EQ(h.lcdRow(0), upper);
        EXPECT_EQ(h.peer().refreshCount(), 10);
        EXPECT_EQ(h.peer().refreshFlags(), CRemoteCtrlMng::kRefreshLcdPage);
    }
}

TEST(RemotePages, RefreshLcdValueNeedsAWindow)
{
    SurfaceHub h;
    // Route 2 stops at a category, so there is no window to take values from, and the count stays
    // at -1: nothing is scheduled.
    h.peer().currentRoute() = route({2});
    EXPECT_EQ(h.mng().RefreshLcdValue(), 0);
    EXPECT_TRUE(h.toSurface().isEmpty());
    EXPECT_EQ(h.peer().refreshCount(), -1);
}

TEST(RemotePages, OnlyTheFullRefreshEntersTheWindow)
{
    for (const unsigned long flags : {CRemoteCtrlMng::kFullRefresh, 0x1FUL}) {
        SCOPED_TRACE(flags);
        SurfaceHub h;
        h.mng().Refresh(flags);
        EXPECT_EQ(rowMessages(h.toSurface()).size(), 2);
        // Both sets of flags redraw the two rows, so the entry message is what tells them apart.
        EXPECT_EQ(h.toSurface().contains(hex("90267F")), flags == CRemoteCtrlMng::kFullRefresh);
    }
}

TEST(RemotePages, WindowRequestsAreLogged)
{
    SurfaceHub h("2-0-5");
    LogCapture log("vorn.remote");
    h.mng().ChangeLcdPage(1);
    selectMaster(h);
    h.mng().ChangeLcdPage();
    // Paging from 2-0-5 reaches 2-1-0, logged as display 3 and second number 1. Selecting VOICE
    // then gives 1-0-0, so display 2 and 0, with the display left behind in brackets.
    EXPECT_EQ(log.messages(),
              (QStringList{QStringLiteral("SetCurrentDisp: 3 1"), QStringLiteral("SetCurrentDisp: 2 0 (3)")}));
}
