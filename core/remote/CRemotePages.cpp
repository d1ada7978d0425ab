/*
 * Walks trees of windows by routes, byte arrays of list indexes closed by an end mark, and turns
 * the window a route reaches into the two text rows of the LCD. The route searches share one
 * pattern: a public method checks the top tree, then a recursive search follows one route element
 * per level. Page changes move the current route, send the messages for the window left and the
 * window shown, and redraw both rows through MakeLcdString. Row builders fill a local row buffer,
 * and only SendLcdRow passes a finished row on. Nearly all other state, such as the window tables,
 * key and LED status and selected channel, is read through the manager.
 */
#include "core/remote/CRemotePages.h"

#include "core/remote/CRemoteCtrlMng.h"

#include "core/remote/MessageBox.h"

#include <algorithm>

namespace {

// The nChannel value by which a top tree with nBank -1 asks for the master channel.
constexpr int kMasterChannel = 8;
// The highest index a route byte can name: the next one is the end mark.
constexpr int kLastRouteIndex = kRouteEnd - 1;

using LcdRow = RemoteSurface::LcdRow;

// The view covers the whole array, end mark and leftovers included, and relies on CopyRoute to
// stop at the mark. It owns nothing, so the route must outlive it.
QByteArrayView routeBytes(const TreeRoute& route)
{
    return QByteArrayView(reinterpret_cast<const char*>(route.data()), kRouteSize);
}

// The first length elements of a route.
TreeRoute routePrefix(const TreeRoute& route, int length)
{
    TreeRoute prefix;
    // Filling with end marks first closes the prefix wherever the copy stops. From {2, 0, 3} a
    // length of 2 gives {2, 0}, which names the list that the third element indexes.
    prefix.fill(kRouteEnd);
    std::copy_n(route.begin(), length, prefix.begin());
    return prefix;
}

// Clamping keeps a computed index from turning into the end mark. It also turns the negative index
// of an empty or unknown list into 0.
unsigned char routeIndex(int index)
{
    return static_cast<unsigned char>(std::clamp(index, 0, kLastRouteIndex));
}

// The last index of a list of size entries that a route can name.
int lastIndex(int size)
{
    // For 4 entries this is 3, for an empty list -1. Entries beyond kLastRouteIndex cannot be
    // reached by paging, because their index would not fit before the end mark.
    return std::min(size, kLastRouteIndex + 1) - 1;
}

// Whether the route's element at level indexes the list (the end mark never
// does).
bool indexes(const WindowTreeList* list, const TreeRoute& route, int level)
{
    // A null list answers false too, which is what ends the recursive searches at an entry without
    // a next list. The level is tested before the route is read.
    return list && level >= 0 && level < kRouteSize && route[size_t(level)] != kRouteEnd
           && route[size_t(level)] < list->size();
}

// One character less than the cells hold, so a blank stays between neighbouring fields. Zero cells
// would give -1 and are clamped to a width of 0.
int cellWidth(int cells)
{
    return std::clamp(cells * kCellChars - 1, 0, RemoteSurface::kLcdRowLength);
}

// Writes text into width characters of the row from offset on, the rest of
// them spaces, never past the row's end.
void writeField(RemoteSurface::LcdRow& row, int offset, int width, QByteArrayView text)
{
    // Offset 7, width 6 and the text Vol put the letters at 7 to 9 and spaces at 10 to 12. Text
    // longer than the width is cut. The offset must not be negative, as only the upper end is
    // limited here.
    const int end = std::min(offset + std::max(width, 0), RemoteSurface::kLcdRowLength);
    if (offset >= end)
        return;
    std::fill(row.begin() + offset, row.begin() + end, ' ');
    std::copy_n(text.data(), std::min<qsizetype>(text.size(), end - offset), row.begin() + offset);
}

// A line's own text, when it names one instead of its parameter's.
bool ownText(const PARAM_STR_INFO& line)
{
    return line.nTextKind == 1 && !line.pText.isNull();
}

QByteArrayView ownTextOf(const PARAM_STR_INFO& line)
{
    // The stored length is clamped to the bytes really held, since first() requires a count within
    // the view. The view points into the line's own array.
    return QByteArrayView(line.pText).first(std::clamp<qsizetype>(line.nTextLen, 0, line.pText.size()));
}

bool shownInBank(int lineBank, int currentBank)
{
    // A line bank of -1 shows the line in every bank.
    return lineBank == -1 || lineBank == currentBank;
}

} // namespace

CRemotePages::CRemotePages(CRemoteCtrlMng& mng) : m_mng(mng)
{
    // Both routes start with length 0, so paging by direction answers -1 until a route has been
    // set.
    m_cInitTreeRoute.fill(kRouteEnd);
    m_cCurrentTreeRoute.fill(kRouteEnd);
}

int CRemotePages::RouteLength(const TreeRoute& route)
{
    const auto end = std::find(route.begin(), route.end(), kRouteEnd);
    return end == route.end() ? -1 : int(end - route.begin());
}

void CRemotePages::CopyRoute(TreeRoute& to, QByteArrayView from, int limit)
{
    // The smallest of source size, limit and route size bounds the copy, with a negative limit
    // counting as 0.
    const qsizetype count = std::min<qsizetype>({from.size(), qsizetype(std::max(limit, 0)), kRouteSize});
    for (qsizetype i = 0; i < count; ++i) {
        to[size_t(i)] = static_cast<unsigned char>(from[i]);
        if (to[size_t(i)] == kRouteEnd)
            return;
    }
    // A copy that met no end mark leaves the rest of the target as it was, so an older mark there
    // still closes the route: {1, 2} over {5, 6, 7, end} gives {1, 2, 7, end}. Only when no mark
    // is left anywhere is the last byte given up for one.
    if (RouteLength(to) == -1)
        to.back() = kRouteEnd;
}

int CRemotePages::DisplayNumber(const TreeRoute& route) const
{
    return route[0] < m_mng.m_windows.m_vTopWindowTree.size() ? m_mng.m_windows.m_vTopWindowTree[route[0]].cDisplayNo
                                                              : 0;
}

void CRemotePages::SaveCurrentRoute()
{
    const unsigned char top = m_cCurrentTreeRoute[0];
    if (top >= m_mng.m_windows.m_vTopWindowTree.size())
        return;
    // The slot is chosen by window format, so top trees sharing a format also share one saved
    // route.
    const int format = m_mng.m_windows.m_vTopWindowTree[top].nFormIndex;
    if (format >= 0 && format < int(m_mng.m_windows.m_vWindFormInfo.size()))
        CopyRoute(m_mng.m_windows.m_vWindFormInfo[size_t(format)].pSavedRoute, routeBytes(m_cCurrentTreeRoute));
}

void CRemotePages::ShowCurrentDisplay(int previous)
{
    const int display = DisplayNumber(m_cCurrentTreeRoute);
    // The second route element goes out as the item. For a route of length 1 that is the end
    // mark's value.
    const int item = m_cCurrentTreeRoute[1];
    if (previous != -1 && display != previous && m_mng.KeyStatus(kShiftKey) == 0) {
        qCDebug(remoteLog, "SetCurrentDisp: %d %d (%d)", display, item, previous);
        emit m_mng.openGuiWindow(display, item, previous);
        return;
    }
    qCDebug(remoteLog, "SetCurrentDisp: %d %d", display, item);
    emit m_mng.openGuiWindow(display, item, -1);
}

_RCPARAM_INFO CRemotePages::LineParam(const PARAM_STR_INFO& line, int32_t value)
{
    _RCPARAM_INFO info;
    info.midiFormat = line.sMidiFormat;
    // The request only reads the address; it lives as long as the form.
    info.address = line.pAddress.isEmpty()
                       ? nullptr
                       : reinterpret_cast<unsigned char*>(const_cast<char*>(line.pAddress.constData()));
    // The high half is the type and the low half the argument: 0x00020005 gives type 2 and
    // argument 5. Going through unsigned keeps the shift from dragging in a sign bit.
    info.specialType = static_cast<unsigned short>(unsigned(line.nSpecial) >> 16);
    info.specialArgument = static_cast<unsigned short>(line.nSpecial & 0xFFFF);
    info.value = value;
    return info;
}

int CRemotePages::GetCurrentTreeSize()
{
    return RouteLength(m_cCurrentTreeRoute);
}

int CRemotePages::GetWindowNumber(const TreeRoute& route)
{
    if (RouteLength(route) <= 0 || route[0] >= m_mng.m_windows.m_vTopWindowTree.size())
        return -1;
    const TOP_WINDOW_TREE& top = m_mng.m_windows.m_vTopWindowTree[route[0]];
    // A top entry without a tree is itself a window, so any further route elements are ignored.
    if (!top.pTree)
        return top.nWindowNo;
    int window = -1;
    // Level 0 was used up by the top tree, so the search starts at 1. Route {2, 0, 3} means top
    // tree 2, entry 0 of its list, then entry 3 of the list below that entry.
    return SearchWindowNumber(top.pTree.get(), route, 1, window) ? window : -1;
}

int CRemotePages::SearchWindowNumber(const WindowTreeList* list, const TreeRoute& route, int level, int& window)
{
    if (!indexes(list, route, level))
        return 0;
    const windowTreeStruct& entry = (*list)[route[size_t(level)]];
    // Only an entry without a list below it counts as a window, and route elements after it are
    // not looked at. A route that stops on an entry with a list, or reaches an entry with number
    // -1, runs into a failing indexes() one level down and answers 0.
    if (!entry.pNext && entry.nWindowNo != -1) {
        window = entry.nWindowNo;
        return 1;
    }
    return SearchWindowNumber(entry.pNext.get(), route, level + 1, window);
}

int CRemotePages::GetCategorySize(const TreeRoute& route)
{
    const int length = RouteLength(route);
    if (length <= 0 || route[0] >= m_mng.m_windows.m_vTopWindowTree.size()
        || !m_mng.m_windows.m_vTopWindowTree[route[0]].pTree)
        return -1;
    const WindowTreeList* list = m_mng.m_windows.m_vTopWindowTree[route[0]].pTree.get();
    // The size is that of the list the route leads into, not the one its last element sits in: {2}
    // gives the entries of top tree 2, {2, 0} those below its entry 0. Without such a list the
    // answer is -1.
    if (length == 1)
        return int(list->size());
    int count = -1;
    return SearchCategorySize(list, route, 1, count) ? count : -1;
}

int CRemotePages::SearchCategorySize(const WindowTreeList* list, const TreeRoute& route, int level, int& count)
{
    // The next level is checked as well, because the element after this one is read below to see
    // whether the route ends here.
    if (!indexes(list, route, level) || level + 1 >= kRouteSize)
        return 0;
    const windowTreeStruct& entry = (*list)[route[size_t(level)]];
    if (!entry.pNext)
        return 0;
    if (route[size_t(level) + 1] == kRouteEnd) {
        count = int(entry.pNext->size());
        return 1;
    }
    return SearchCategorySize(entry.pNext.get(), route, level + 1, count);
}

int CRemotePages::GetDispShiftNumber(const TreeRoute& route)
{
    const int length = RouteLength(route);
    // The shift number belongs to an entry inside a tree, so a route naming just a top tree has
    // none.
    if (length <= 1 || route[0] >= m_mng.m_windows.m_vTopWindowTree.size()
        || !m_mng.m_windows.m_vTopWindowTree[route[0]].pTree)
        return -1;
    int number = -1;
    return SearchDispShiftNumber(m_mng.m_windows.m_vTopWindowTree[route[0]].pTree.get(), route, 1, number) ? number
                                                                                                           : -1;
}

int CRemotePages::SearchDispShiftNumber(const WindowTreeList* list, const TreeRoute& route, int level, int& number)
{
    if (!indexes(list, route, level) || level + 1 >= kRouteSize)
        return 0;
    const windowTreeStruct& entry = (*list)[route[size_t(level)]];
    // Descends while both the tree and the route go on. An entry without a next list answers with
    // its own number even if the route is longer.
    if (entry.pNext && route[size_t(level) + 1] != kRouteEnd)
        return SearchDispShiftNumber(entry.pNext.get(), route, level + 1, number);
    number = entry.nDispShiftNum;
    return 1;
}

namespace {

// One page step on a route whose last element is at n. A route of length 2
// names its top tree at the parent level: that stays, so a step past either
// end of the list wraps within the tree.
class PageStep {
public:
    // The route is held by reference, so steps change the caller's copy directly. n must be at
    // least 1, because the parent is the element at n - 1.
    PageStep(CRemoteCtrlMng& manager, TreeRoute& route, int n) : m_manager(manager), m_route(route), m_n(n) {}

    void Forward(bool pageShift)
    {
        // The prefix of n elements names the parent entry, whose shift number is the index that
        // page shift jumps to. For a route of length 2 the prefix is just the top tree, the answer
        // is -1, and the step is an ordinary one even with page shift held.
        const int shift = m_manager.GetDispShiftNumber(routePrefix(m_route, m_n));
        if (pageShift && shift != -1) {
            // With shift number 8, element 3 jumps to 8, while 8 or 10 moves on to the next parent
            // and lands on that parent's shift number, or on 0 if it has none.
            if (m_route[size_t(m_n)] < shift) {
                m_route[size_t(m_n)] = routeIndex(shift);
                return;
            }
            // The parent must move first, as the shift number asked for next is that of the new
            // parent.
            AdvanceParent();
            const int next = m_manager.GetDispShiftNumber(routePrefix(m_route, m_n));
            m_route[size_t(m_n)] = routeIndex(next != -1 ? next : 0);
            return;
        }
        // In a list of 4, index 2 becomes 3, and 3 moves to the next parent at index 0. Since
        // lastIndex stops below the end mark, the increment cannot produce one.
        if (m_route[size_t(m_n)] < lastIndex(ListSize(m_n))) {
            ++m_route[size_t(m_n)];
            return;
        }
        AdvanceParent();
        m_route[size_t(m_n)] = 0;
    }

    void Back(bool pageShift)
    {
        const int shift = m_manager.GetDispShiftNumber(routePrefix(m_route, m_n));
        if (pageShift && shift != -1) {
            // The mirror of Forward: with shift number 8, element 10 jumps back to 8, while 8 or 3
            // moves to the previous parent, landing on its shift number or, without one, on its
            // last entry.
            if (m_route[size_t(m_n)] > shift) {
                m_route[size_t(m_n)] = routeIndex(shift);
                return;
            }
            RetreatParent();
            const int next = m_manager.GetDispShiftNumber(routePrefix(m_route, m_n));
            m_route[size_t(m_n)] = routeIndex(next != -1 ? next : lastIndex(ListSize(m_n)));
            return;
        }
        if (m_route[size_t(m_n)] > 0) {
            --m_route[size_t(m_n)];
            return;
        }
        RetreatParent();
        // The list size is asked after the parent has moved, so this is the last entry of the new
        // parent's list. An empty or missing list ends up at index 0.
        m_route[size_t(m_n)] = routeIndex(lastIndex(ListSize(m_n)));
    }

private:
    // The size of the list the element at level indexes.
    int ListSize(int level) { return m_manager.GetCategorySize(routePrefix(m_route, level)); }

    void AdvanceParent()
    {
        const int parent = m_n - 1;
        if (parent == 0)
            return;
        unsigned char& index = m_route[size_t(parent)];
        // Past the last parent the index wraps to 0 without carrying into the level above, so
        // paging goes round within the same grandparent.
        index = index < lastIndex(ListSize(parent)) ? index + 1 : 0;
    }

    void RetreatParent()
    {
        const int parent = m_n - 1;
        if (parent == 0)
            return;
        unsigned char& index = m_route[size_t(parent)];
        index = index > 0 ? index - 1 : routeIndex(lastIndex(ListSize(parent)));
    }

    CRemoteCtrlMng& m_manager;
    TreeRoute& m_route;
    const int m_n;
};

} // namespace

int CRemotePages::ChangeLcdPage(int direction)
{
    // At least a top tree and one element below it are needed, as the step works on the last
    // element and its parent. Direction 0 skips the step and just shows the current page again.
    const int length = GetCurrentTreeSize();
    if (length < 2)
        return -1;
    if (direction != 0) {
        TreeRoute route = m_cCurrentTreeRoute;
        PageStep step(m_mng, route, length - 1);
        const bool pageShift = m_mng.KeyStatus(kPageShiftKey) != 0;
        if (direction > 0)
            step.Forward(pageShift);
        else
            step.Back(pageShift);
        // The messages for leaving go out while the current route still names the old window,
        // which is why the step was made on a copy. Storing the copy first would address the new
        // window instead.
        m_mng.SendMsgAfterChange(m_mng.CurrentWindow());
        // A step changes only the last element and its parent, so the length stays the same and
        // the end mark already in place remains right.
        std::copy_n(route.begin(), length, m_cCurrentTreeRoute.begin());
    }
    const int window = m_mng.CurrentWindow();
    if (window == -1)
        return -1;
    m_mng.SendMsgBeforeChange(window);
    MakeLcdString(window);
    ShowCurrentDisplay(-1);
    m_mng.ClearDispFaderFlg();
    m_mng.ClearLcdOverField();
    return 0;
}

void CRemotePages::ChangeLcdPage()
{
    const bool lit = m_mng.LedStatus(kSelectedChKey) == kLedOn;
    // The number just after the last part of all the banks stands for the master channel.
    const bool master = m_mng.m_nSelectedCh == kPartsPerBank * m_mng.m_nBankGroupNum;
    const auto fits = [&](const TOP_WINDOW_TREE& top) {
        // Conditions 1 and 0 ask for the LED to be lit or not lit; a tree with another value is
        // not chosen here.
        const bool led = (top.nSelLedCond == 1 && lit) || (top.nSelLedCond == 0 && !lit);
        // Without a bank, a tree fits any channel when nChannel is -1, or the master alone when it
        // is 8. With a bank, channel 2 of bank 1 fits selected channel kPartsPerBank + 2.
        const bool channel = top.nBank == -1 ? top.nChannel == -1 || (top.nChannel == kMasterChannel && master)
                                             : top.nChannel + kPartsPerBank * top.nBank == m_mng.m_nSelectedCh;
        return led && channel;
    };
    const auto chosen =
        std::find_if(m_mng.m_windows.m_vTopWindowTree.begin(), m_mng.m_windows.m_vTopWindowTree.end(), fits);
    if (chosen == m_mng.m_windows.m_vTopWindowTree.end())
        return;
    const int tree = int(chosen - m_mng.m_windows.m_vTopWindowTree.begin());
    RCTRACE("ChangeLcdPage:%s\n", chosen->strSection.toLatin1().constData());

    const unsigned char current = m_cCurrentTreeRoute[0];
    if (current >= m_mng.m_windows.m_vTopWindowTree.size()) {
        RCTRACE("INVALID! : m_cCurrentTreeRoute[0] = %d\n", current);
        m_mng.TreeRouteRestore();
        return;
    }
    // The old display number, the saved route and the messages for leaving all depend on the
    // current route, so they come before it is overwritten.
    const int previous = DisplayNumber(m_cCurrentTreeRoute);
    SaveCurrentRoute();
    m_mng.SendMsgAfterChange(m_mng.CurrentWindow());
    const int format = chosen->nFormIndex;
    // Within one format the route below the top tree is kept, so the same position shows for the
    // new channel. Another format brings back the route last saved for it.
    if (format != m_mng.m_windows.m_vTopWindowTree[current].nFormIndex) {
        const int length = GetCurrentTreeSize();
        if (format >= 0 && format < int(m_mng.m_windows.m_vWindFormInfo.size()))
            CopyRoute(m_cCurrentTreeRoute, routeBytes(m_mng.m_windows.m_vWindFormInfo[size_t(format)].pSavedRoute));
        if (length == -1) {
            RCTRACE("INVALID! : m_cCurrentTreeRoute\n");
            m_mng.TreeRouteRestore();
            return;
        }
        // The length was taken before the copy, so the restored route is cut to at most the old
        // depth: with an old length of 2, a saved {0, 3, 1} becomes {0, 3}. The first element is
        // then replaced by the chosen tree.
        m_cCurrentTreeRoute[size_t(length)] = kRouteEnd;
    }
    m_cCurrentTreeRoute[0] = static_cast<unsigned char>(tree);

    const int window = m_mng.CurrentWindow();
    if (window == -1)
        return;
    m_mng.SendMsgBeforeChange(window);
    MakeLcdString(window);
    ShowCurrentDisplay(previous);
    m_mng.ClearDispFaderFlg();
    m_mng.ClearLcdOverField();
}

void CRemotePages::RedrawLcdPage()
{
    const int window = m_mng.CurrentWindow();
    if (window == -1)
        return;
    // Redraws in place: no window messages are sent and the editor is not asked to change its
    // window.
    MakeLcdString(window);
    m_mng.ClearDispFaderFlg();
    m_mng.ClearLcdOverField();
}

int CRemotePages::MakeLcdString(int window)
{
    if (window < 0 || window >= int(m_mng.m_windows.m_vWindowInfo.size()))
        return 0;
    const WINDOW_INFO& info = m_mng.m_windows.m_vWindowInfo[size_t(window)];
    LcdRow upper;
    LcdRow lower;
    upper.fill(' ');
    lower.fill(' ');
    // Display mode 0 shows values, any other mode names. In a part mixer form this picks between
    // two sets of lines; in a multi edit form it puts names above values, or the form's constant
    // text above the names.
    const bool values = m_mng.m_nDispMode == 0;
    if (info.nFormType == 0 && info.pPartMixerForm) {
        const FORM_PART_MIXER& form = *info.pPartMixerForm;
        for (const CONST_STR_INFO& line : values ? form.vValueConst : form.vNameConst) {
            if (!MakeConstUpperLcdString(upper, &line))
                return 0;
        }
        for (const VARIA_STR_INFO& line : values ? form.vValueVaria : form.vNameVaria) {
            if (!MakeVariaLowerLcdString(lower, &line))
                return 0;
        }
    } else if (info.nFormType == 1 && info.pMultiEditForm) {
        const FORM_MULTI_EDIT& form = *info.pMultiEditForm;
        if (values) {
            for (const PARAM_STR_INFO& line : form.vParam) {
                if (!MakeParamNameLcdString(upper, &line))
                    return 0;
            }
        } else if (!MakeParamConstLcdString(upper, &form)) {
            return 0;
        }
        for (const PARAM_STR_INFO& line : form.vParam) {
            if (!(values ? MakeParamValueLcdString(lower, &line) : MakeParamNameLcdString(lower, &line)))
                return 0;
        }
    } else {
        return 0;
    }
    // Both rows are complete before the first is sent, so a line that fails leaves the LCD
    // untouched. The lower row is sent only after the upper one went out.
    return SendLcdRow(true, upper) && SendLcdRow(false, lower) ? 1 : 0;
}

int CRemotePages::MakeConstUpperLcdString(LcdRow& row, const CONST_STR_INFO* line)
{
    if (!line || line->pStr.isNull())
        return 0;
    // A line for another bank or without a valid field is skipped as a success, because 0 would
    // make MakeLcdString drop the whole page.
    if (!shownInBank(line->nBank, m_mng.m_nCurrentBank) || !IsLcdField(line->nField))
        return 1;
    const QByteArrayView text =
        QByteArrayView(line->pStr).first(std::clamp<qsizetype>(line->nLen, 0, line->pStr.size()));
    // The width is the text's own length, so nothing after it is blanked.
    writeField(row, m_mng.GetLcdAddrOffset(line->nField, true, 0), int(text.size()), text);
    return 1;
}

int CRemotePages::MakeVariaLowerLcdString(LcdRow& row, const VARIA_STR_INFO* line)
{
    if (!line)
        return 0;
    if (!shownInBank(line->nBank, m_mng.m_nCurrentBank) || !IsLcdField(line->nField))
        return 1;
    const int width = cellWidth(line->nWidth);
    // Text kind 1 takes the line's own text; if that is null, the parameter's short text is shown
    // instead of the full one.
    writeField(
        row, m_mng.GetLcdAddrOffset(line->nField, false, 0), width, LineValueText(*line, line->nTextKind != 1, width));
    return 1;
}

int CRemotePages::MakeParamConstLcdString(LcdRow& row, const FORM_MULTI_EDIT* form)
{
    if (!form)
        return 0;
    if (!form->strConst.isEmpty() && IsLcdField(form->nConstField)) {
        const QByteArray text = form->strConst.toLatin1();
        writeField(row, m_mng.GetLcdAddrOffset(form->nConstField, true, 0), int(text.size()), text);
    }
    return 1;
}

int CRemotePages::MakeParamValueLcdString(LcdRow& row, const PARAM_STR_INFO* line)
{
    if (!line)
        return 0;
    if (!IsLcdField(line->nField))
        return 1;
    const int width = cellWidth(line->nWidth);
    // A field one cell wide asks for the short value text, wider ones for the full text.
    writeField(
        row, m_mng.GetLcdAddrOffset(line->nField, true, 0), width, LineValueText(*line, line->nWidth != 1, width));
    return 1;
}

int CRemotePages::MakeParamNameLcdString(LcdRow& row, const PARAM_STR_INFO* line)
{
    if (!line)
        return 0;
    if (!IsLcdField(line->nField))
        return 1;
    const int width = cellWidth(line->nWidth);
    QByteArray text;
    if (ownText(*line)) {
        text = ownTextOf(*line).toByteArray();
    } else {
        _RCPARAM_INFO info = LineParam(*line, 0);
        QString name;
        m_mng.GetParamName(&info, name, 0);
        // Validity is read from the request after the call, and an invalid parameter fills the
        // field with the mark instead of failing the page.
        text = info.valid == 1 ? name.toLatin1() : m_mng.InvalidMark(width);
    }
    writeField(row, m_mng.GetLcdAddrOffset(line->nField, true, 0), width, text);
    return 1;
}

bool CRemotePages::IsLcdField(int field) const
{
    // The field is used as an index into the LCD address list, so its size sets the range.
    return field >= 0 && field < int(m_mng.m_lcd.m_vLcdAddrList.size());
}

QByteArray CRemotePages::LineValueText(const PARAM_STR_INFO& line, bool full, int width)
{
    if (ownText(line))
        return ownTextOf(line).toByteArray();
    _RCPARAM_INFO info = LineParam(line, 0);
    QString text;
    // Both a failed request and one not marked valid show the invalid mark.
    if (!m_mng.GetParam(&info, text, full ? 1 : 0, kSourceCurrent) || info.valid != 1)
        return m_mng.InvalidMark(width);
    return m_mng.ShownText(info.value, text, line.nDispStyleNo, line.nBitMaskNo);
}

int CRemotePages::SendLcdRow(bool upper, const LcdRow& row)
{
    QByteArray message;
    // The row goes out whole from field 0 with clearing on, so nothing of the earlier page
    // remains. A negative length means no message was built.
    if (m_mng.MakeLcdMsg(message, 0, upper, true, QByteArrayView(row.data(), kLcdRowLength)) < 0)
        return 0;
    m_mng.SendLongMessage(message);
    return 1;
}

int CRemotePages::RefreshLcdValue()
{
    const int window = m_mng.CurrentWindow();
    if (window < 0 || window >= int(m_mng.m_windows.m_vWindowInfo.size()))
        return 0;
    const WINDOW_INFO& info = m_mng.m_windows.m_vWindowInfo[size_t(window)];
    LcdRow lower;
    lower.fill(' ');
    if (info.nFormType == 0 && info.pPartMixerForm) {
        // Only the lower row is rebuilt, from the value lines, since the upper one holds no
        // values.
        for (const VARIA_STR_INFO& line : info.pPartMixerForm->vValueVaria) {
            if (!MakeVariaLowerLcdString(lower, &line))
                return 0;
        }
    } else if (info.nFormType == 1 && info.pMultiEditForm) {
        for (const PARAM_STR_INFO& line : info.pMultiEditForm->vParam) {
            if (!MakeParamValueLcdString(lower, &line))
                return 0;
        }
    } else {
        return 0;
    }
    if (!SendLcdRow(false, lower))
        return 0;
    // The timer is started only after the row was sent; the early returns above leave it alone.
    m_mng.StartRefreshTimer(kRefreshLcdPage, -1);
    return 1;
}
