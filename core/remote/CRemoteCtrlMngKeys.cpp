/*
 * Gives the key and LED side of the manager empty bodies, so a key press or a status change leaves
 * no trace in the manager and sends nothing to the surface; the functions with a result return 0.
 */
#include "core/remote/CRemoteCtrlMng.h"

// STUBS: replaced by the Keys and LEDs work.

void CRemoteCtrlMng::GMEModeManagement(unsigned char, unsigned char, unsigned char)
{
}

void CRemoteCtrlMng::KeyCmdCtrl(unsigned char, unsigned char)
{
}

// The status passed in is not stored, so a later read of the key list does not show it.
int CRemoteCtrlMng::SetKeyStatus(unsigned char, unsigned char)
{
    return 0;
}

int CRemoteCtrlMng::SetLedStatus(unsigned char, unsigned char)
{
    return 0;
}

void CRemoteCtrlMng::KeyOnCtrl(int)
{
}

void CRemoteCtrlMng::SendLedMsg(int, unsigned char)
{
}

void CRemoteCtrlMng::SelLedOff()
{
}

void CRemoteCtrlMng::StatusKeyOnCtrl(int)
{
}

void CRemoteCtrlMng::StatusMasterKeyOnCtrl()
{
}

void CRemoteCtrlMng::SoloKeyOnCtrl()
{
}

void CRemoteCtrlMng::RenewalStatusLed()
{
}

void CRemoteCtrlMng::RenewalSelLed()
{
}

void CRemoteCtrlMng::DispModeKeyOnCtrl()
{
}

int CRemoteCtrlMng::SelectedChKeyOnCtrl()
{
    return 0;
}

void CRemoteCtrlMng::KeyOnAndDisplay(int)
{
}

int CRemoteCtrlMng::KnobKeyOnCtrl(int)
{
    return 0;
}

int CRemoteCtrlMng::ToggleCtrl(int, FORM_PART_MIXER*)
{
    return 0;
}

int CRemoteCtrlMng::ToggleCtrl(int, FORM_MULTI_EDIT*)
{
    return 0;
}

void CRemoteCtrlMng::ResetPartLedStatus()
{
}

void CRemoteCtrlMng::SetSoloStatus(int, bool)
{
}

void CRemoteCtrlMng::SetMuteStatus(int, bool)
{
}

// Nothing is remembered here for AllLedRestore to bring back, so the order of the two calls makes
// no difference.
void CRemoteCtrlMng::AllLedOff()
{
}

void CRemoteCtrlMng::AllLedRestore()
{
}
