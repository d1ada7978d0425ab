/*
 * Declares the encoder half of the surface: pending turns, the table binding encoders and keys to
 * lines, and the calls that change or show a line's parameter. The pairs of overloads differ only
 * in the form type they search.
 */
#pragma once

#include "core/console_global.h"
#include "core/remote/CRemoteCtrlRecords.h"

#include <vector>

class CRemoteCtrlMng;

// The surface's encoders and the value fields they change.
class CONSOLE_EXPORT CRemoteEncoders : public RemoteSurface {
public:
    explicit CRemoteEncoders(CRemoteCtrlMng& mng);
    CRemoteEncoders(const CRemoteEncoders&) = delete;
    CRemoteEncoders& operator=(const CRemoteEncoders&) = delete;

    // An encoder passed to DispEncoderValue carries its id and the signed
    // change in nStep.
    void EncoderCmdCtrl(unsigned char ctrlNo, unsigned char value);
    void AddEncValue(int encoderId, bool clockwise, int steps);
    void ClearEncValue();
    int EncoderKnobCtrl(int encoderId, bool clockwise, unsigned char steps);
    int SearchKnobCombNumber(int value, int byKey);
    int DispEncoderValue(const ENCODER_INFO* encoder, FORM_PART_MIXER* form);
    int DispEncoderValue(const ENCODER_INFO* encoder, FORM_MULTI_EDIT* form);
    int DispEncoderInitValue(int comb, FORM_PART_MIXER* form);
    int DispEncoderInitValue(int comb, FORM_MULTI_EDIT* form);
    int ChangeValueAndSendMsg(_RCPARAM_INFO* info, int field, int width, int dispStyleNo, int bitMaskNo);
    int GetInitValueAndSendMsg(_RCPARAM_INFO* info, int field, int width, int dispStyleNo, int bitMaskNo);
    int ReverseValueAndSendMsg(_RCPARAM_INFO* info, int field, int width, int dispStyleNo, int bitMaskNo);
    int SendValueMsg(_RCPARAM_INFO* info, int field, int width, int dispStyleNo, int bitMaskNo);
    int EncoderRemoteCtrl(_RCPARAM_INFO* info);

private:
    friend class CRemoteCtrlMng;
    friend class CRemoteDescription;
    friend class CRemoteFaders;
    friend struct RemoteCtrlMngPeer;

    // Held by reference, so the manager must outlive this object; window, bank and display mode
    // are read through it.
    CRemoteCtrlMng& m_mng;
    // Steps gathered since the last update pass; CRemoteFaders reads this list directly.
    std::vector<ENCODER_INFO> m_vEncoderInfo;
    // The order matters, because lines refer to an entry by its index.
    std::vector<KNOB_COMB_INFO> m_vKnobComb;
};
