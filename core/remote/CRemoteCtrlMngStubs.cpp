#include "core/remote/CRemoteCtrlMng.h"

// Keys and LEDs, faders and encoders, and window pages of the surface: each
// entry exists with its signature and does nothing until those controls
// arrive.

// Surface keys and LEDs arrive later.
void CRemoteCtrlMng::GMEModeManagement(unsigned char, unsigned char, unsigned char)
{
}

// Surface keys and LEDs arrive later.
void CRemoteCtrlMng::KeyCmdCtrl(unsigned char, unsigned char)
{
}

// Surface keys and LEDs arrive later.
void CRemoteCtrlMng::SendLedMsg(int, unsigned char)
{
}

// Surface keys and LEDs arrive later.
int CRemoteCtrlMng::SetLedStatus(unsigned char, unsigned char)
{
    return -1;
}

// Surface keys and LEDs arrive later.
void CRemoteCtrlMng::ResetPartLedStatus()
{
}

// Surface keys and LEDs arrive later.
void CRemoteCtrlMng::AllLedRestore()
{
}

// Surface keys and LEDs arrive later.
void CRemoteCtrlMng::RenewalSelLed()
{
}

// Surface keys and LEDs arrive later.
void CRemoteCtrlMng::RenewalStatusLed()
{
}

// Surface keys and LEDs arrive later.
void CRemoteCtrlMng::SetSoloStatus(int, bool)
{
}

// Surface keys and LEDs arrive later.
void CRemoteCtrlMng::SetMuteStatus(int, bool)
{
}

// Surface faders and encoders arrive later.
void CRemoteCtrlMng::FaderCmdCtrl(int, unsigned char, unsigned char)
{
}

// Surface faders and encoders arrive later.
void CRemoteCtrlMng::EncoderCmdCtrl(unsigned char, unsigned char)
{
}

// Surface faders and encoders arrive later.
int CRemoteCtrlMng::UpdateRemoteParam()
{
    return 0;
}

// Surface faders and encoders arrive later.
void CRemoteCtrlMng::ResetFaderValue()
{
}

// Surface faders and encoders arrive later.
void CRemoteCtrlMng::RenewalAllFader()
{
}

// Surface faders and encoders arrive later.
void CRemoteCtrlMng::ClearDispFaderFlg()
{
}

// Surface faders and encoders arrive later.
int CRemoteCtrlMng::ChangeParam(_RCPARAM_INFO*)
{
    return 0;
}

// Surface window pages arrive later.
void CRemoteCtrlMng::RedrawLcdPage()
{
}

// Surface window pages arrive later.
int CRemoteCtrlMng::RefreshLcdValue()
{
    return 0;
}

// Surface window pages arrive later.
int CRemoteCtrlMng::GetWindowNumber(const unsigned char*)
{
    return -1;
}

// Surface window pages arrive later.
int CRemoteCtrlMng::GetCurrentTreeSize()
{
    return -1;
}
