#include "core/remote/CRemoteCtrlMng.h"

int CRemoteCtrlMng::MakeList(const QString&) // (stub until desc helper)
{
    return 0;
}
