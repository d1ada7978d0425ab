/*
 * Gives the fader side of the manager empty bodies: no fader state is read or written, and a
 * result is a constant 0, or false from FaderRemoteCtrl, whatever the arguments.
 */
#include "core/remote/CRemoteCtrlMng.h"

// STUBS: replaced by the Faders work.

void CRemoteCtrlMng::FaderCmdCtrl(int, unsigned char, unsigned char)
{
}

int CRemoteCtrlMng::UpdateRemoteParam()
{
    return 0;
}

int CRemoteCtrlMng::ChangeFaderParam(int, int)
{
    return 0;
}

void CRemoteCtrlMng::RenewalAllFader()
{
}

void CRemoteCtrlMng::RenewalFader(int)
{
}

void CRemoteCtrlMng::ResetFaderValue()
{
}

void CRemoteCtrlMng::DisplayFaderValue()
{
}

void CRemoteCtrlMng::DisplayFaderValue(int)
{
}

void CRemoteCtrlMng::ClearDispFaderFlg()
{
}

int CRemoteCtrlMng::ChangeParam(_RCPARAM_INFO*)
{
    return 0;
}

bool CRemoteCtrlMng::FaderRemoteCtrl(_RCPARAM_INFO*)
{
    return false;
}
