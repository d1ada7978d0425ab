#pragma once

#include "core/console_global.h"
#include "core/remote/CRemoteCtrlRecords.h"

#include <QByteArray>
#include <QByteArrayView>

class CRemoteCtrlMng;

// Window tree routes and the LCD pages they lead to. A route search reads
// route from byte level on and never past its end.
class CONSOLE_EXPORT CRemotePages : public RemoteSurface {
public:
    explicit CRemotePages(CRemoteCtrlMng& mng);
    CRemotePages(const CRemotePages&) = delete;
    CRemotePages& operator=(const CRemotePages&) = delete;

    int GetCurrentTreeSize();
    int GetWindowNumber(const TreeRoute& route);
    int SearchWindowNumber(const WindowTreeList* list, const TreeRoute& route, int level, int& window);
    int GetCategorySize(const TreeRoute& route);
    int SearchCategorySize(const WindowTreeList* list, const TreeRoute& route, int level, int& count);
    int GetDispShiftNumber(const TreeRoute& route);
    int SearchDispShiftNumber(const WindowTreeList* list, const TreeRoute& route, int level, int& number);
    int ChangeLcdPage(int direction);
    void ChangeLcdPage();
    void RedrawLcdPage();
    int MakeLcdString(int window);
    int MakeConstUpperLcdString(LcdRow& row, const CONST_STR_INFO* line);
    int MakeVariaLowerLcdString(LcdRow& row, const VARIA_STR_INFO* line);
    int MakeParamConstLcdString(LcdRow& row, const FORM_MULTI_EDIT* form);
    int MakeParamValueLcdString(LcdRow& row, const PARAM_STR_INFO* line);
    int MakeParamNameLcdString(LcdRow& row, const PARAM_STR_INFO* line);
    int RefreshLcdValue();
    // A route's length: the position of its end mark, or -1 without one.
    static int RouteLength(const TreeRoute& route);
    // Copies from over the route to: at most limit bytes, up to and including
    // from's end mark. to keeps an end mark within its 16 bytes whatever
    // from holds.
    static void CopyRoute(TreeRoute& to, QByteArrayView from, int limit = kRouteSize);
    // The display number of the top tree route[0] names, or 0.
    int DisplayNumber(const TreeRoute& route) const;
    // Keeps the current route as the saved route of its top tree's window
    // format, read back when the LCD returns to that format.
    void SaveCurrentRoute();
    // Asks the editor for the window of the current route's display.
    // previous is the display shown before, passed on only when it differs
    // and shift is not held; -1 passes none.
    void ShowCurrentDisplay(int previous);
    // The parameter request of a form line: its format, address and special
    // type (high 16 bits of nSpecial) and argument (low 16 bits).
    static _RCPARAM_INFO LineParam(const PARAM_STR_INFO& line, int32_t value);

private:
    friend class CRemoteCtrlMng;
    friend class CRemoteDescription;
    friend class CRemoteKeys;
    friend struct RemoteCtrlMngPeer;

    bool IsLcdField(int field) const;
    // A line's value as its field shows it: the line's own text, its
    // parameter's value text (full or short) through mask and style, or the
    // invalid mark over width characters.
    QByteArray LineValueText(const PARAM_STR_INFO& line, bool full, int width);
    // Sends a whole LCD row: 1 sent, 0 when no message could be built.
    int SendLcdRow(bool upper, const LcdRow& row);

    CRemoteCtrlMng& m_mng;
    TreeRoute m_cInitTreeRoute;
    TreeRoute m_cCurrentTreeRoute;
};
