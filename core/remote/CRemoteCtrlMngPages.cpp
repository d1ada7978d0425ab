/*
 * Gives the window tree and LCD page side of the manager empty bodies: no tree is walked, no text
 * is built or sent, and the functions with a result return 0 for every route, page or field.
 */
#include "core/remote/CRemoteCtrlMng.h"

// STUBS: replaced by the Window tree routes and LCD pages work.

int CRemoteCtrlMng::GetCurrentTreeSize()
{
    return 0;
}

int CRemoteCtrlMng::GetWindowNumber(const TreeRoute&)
{
    return 0;
}

// The int reference is left as it came, here and in the two other tree searches, so a caller must
// give it a value before the call.
int CRemoteCtrlMng::SearchWindowNumber(const WindowTreeList*, const TreeRoute&, int, int&)
{
    return 0;
}

int CRemoteCtrlMng::GetCategorySize(const TreeRoute&)
{
    return 0;
}

int CRemoteCtrlMng::SearchCategorySize(const WindowTreeList*, const TreeRoute&, int, int&)
{
    return 0;
}

int CRemoteCtrlMng::GetDispShiftNumber(const TreeRoute&)
{
    return 0;
}

int CRemoteCtrlMng::SearchDispShiftNumber(const WindowTreeList*, const TreeRoute&, int, int&)
{
    return 0;
}

int CRemoteCtrlMng::ChangeLcdPage(int)
{
    return 0;
}

void CRemoteCtrlMng::ChangeLcdPage()
{
}

void CRemoteCtrlMng::RedrawLcdPage()
{
}

int CRemoteCtrlMng::MakeLcdString(int)
{
    return 0;
}

// The row is not written, by this or the other row builders, so it keeps whatever the caller put
// there.
int CRemoteCtrlMng::MakeConstUpperLcdString(LcdRow&, const CONST_STR_INFO*)
{
    return 0;
}

int CRemoteCtrlMng::MakeVariaLowerLcdString(LcdRow&, const VARIA_STR_INFO*)
{
    return 0;
}

int CRemoteCtrlMng::MakeParamConstLcdString(LcdRow&, const FORM_MULTI_EDIT*)
{
    return 0;
}

int CRemoteCtrlMng::MakeParamValueLcdString(LcdRow&, const PARAM_STR_INFO*)
{
    return 0;
}

int CRemoteCtrlMng::MakeParamNameLcdString(LcdRow&, const PARAM_STR_INFO*)
{
    return 0;
}

int CRemoteCtrlMng::RefreshLcdValue()
{
    return 0;
}
