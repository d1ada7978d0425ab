#include "core/remote/CRemoteCtrlMng.h"

int CRemoteCtrlMng::SendMsg(const QString&) // (stub until lcd helper)
{
    return 0;
}

int CRemoteCtrlMng::SendMsgBeforeChange(int) // (stub until lcd helper)
{
    return 0;
}

void CRemoteCtrlMng::ClearLcdOverField() // (stub until lcd helper)
{
}
