/*
 * Gives the encoder side of the manager empty bodies: no argument is read, no state is kept or
 * changed, nothing is sent, and the functions with a result return 0.
 */
#include "core/remote/CRemoteCtrlMng.h"

// STUBS: replaced by the Encoders and value fields work.

void CRemoteCtrlMng::EncoderCmdCtrl(unsigned char, unsigned char)
{
}

void CRemoteCtrlMng::AddEncValue(int, bool, int)
{
}

void CRemoteCtrlMng::ClearEncValue()
{
}

int CRemoteCtrlMng::EncoderKnobCtrl(int, bool, unsigned char)
{
    return 0;
}

// The 0 comes back for whatever pair is passed, so it tells a caller nothing about a knob or a
// key.
int CRemoteCtrlMng::SearchKnobCombNumber(int, int)
{
    return 0;
}

int CRemoteCtrlMng::DispEncoderValue(const ENCODER_INFO*, FORM_PART_MIXER*)
{
    return 0;
}

int CRemoteCtrlMng::DispEncoderValue(const ENCODER_INFO*, FORM_MULTI_EDIT*)
{
    return 0;
}

int CRemoteCtrlMng::DispEncoderInitValue(int, FORM_PART_MIXER*)
{
    return 0;
}

int CRemoteCtrlMng::DispEncoderInitValue(int, FORM_MULTI_EDIT*)
{
    return 0;
}

// The parameter record is neither read nor written here, and the same holds for the three send
// functions that follow.
int CRemoteCtrlMng::ChangeValueAndSendMsg(_RCPARAM_INFO*, int, int, int, int)
{
    return 0;
}

int CRemoteCtrlMng::GetInitValueAndSendMsg(_RCPARAM_INFO*, int, int, int, int)
{
    return 0;
}

int CRemoteCtrlMng::ReverseValueAndSendMsg(_RCPARAM_INFO*, int, int, int, int)
{
    return 0;
}

int CRemoteCtrlMng::SendValueMsg(_RCPARAM_INFO*, int, int, int, int)
{
    return 0;
}

int CRemoteCtrlMng::EncoderRemoteCtrl(_RCPARAM_INFO*)
{
    return 0;
}
