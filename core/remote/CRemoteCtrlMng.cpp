#include "core/remote/CRemoteCtrlMng.h"

CRemoteCtrlMng::CRemoteCtrlMng() = default;

CRemoteCtrlMng::~CRemoteCtrlMng() = default;

void CRemoteCtrlMng::InitSet(CPrmCtrl*, unsigned long, const QString&)
{
}

void CRemoteCtrlMng::SetMuteStatus(int, bool)
{
}

void CRemoteCtrlMng::SetSoloStatus(int, bool)
{
}

int CRemoteCtrlMng::ChangeParam(_RCPARAM_INFO*)
{
    return 0;
}

void CRemoteCtrlMng::Refresh(unsigned long)
{
}

int CRemoteCtrlMng::SetReceiveMsg(unsigned char, unsigned char, unsigned char, bool, unsigned char**)
{
    return 0;
}
