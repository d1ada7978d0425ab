#pragma once

#include "core/console_global.h"
#include "core/remote/CRemoteCtrlRecords.h"

#include <QByteArray>

#include <vector>

class CRemoteCtrlMng;

// The surface's faders: moves from the surface, motor faders and the fader
// value display.
class CONSOLE_EXPORT CRemoteFaders : public RemoteSurface {
public:
    explicit CRemoteFaders(CRemoteCtrlMng& mng);
    CRemoteFaders(const CRemoteFaders&) = delete;
    CRemoteFaders& operator=(const CRemoteFaders&) = delete;

    void FaderCmdCtrl(int fader, unsigned char data1, unsigned char data2);
    int UpdateRemoteParam();
    int ChangeFaderParam(int part, int faderValue);
    void RenewalAllFader();
    void RenewalFader(int part);
    void ResetFaderValue();
    void DisplayFaderValue();
    void DisplayFaderValue(int part);
    void ClearDispFaderFlg();
    int ChangeParam(_RCPARAM_INFO* info);
    bool FaderRemoteCtrl(_RCPARAM_INFO* info);

private:
    friend class CRemoteCtrlMng;
    friend class CRemoteDescription;
    friend struct RemoteCtrlMngPeer;

    void ApplyEncoderSteps(int& result);
    void ApplyFaderMoves(int& result);
    // The record of the parameter a part's fader (or the master) moves.
    bool FaderParam(int part, _RCPARAM_INFO& info);
    // A part's fader value on the LCD: its field while the fader display is
    // up, else the whole bank.
    void ShowFaderValue(int part);

    CRemoteCtrlMng& m_mng;
    std::vector<FADER_INFO> m_vFaderInfo;
    std::vector<FADER_ADDR_INFO> m_vFaderAddrInfo;
    QByteArray m_pMasterFaderAddr;
    short m_sFaderMidiFormat = 0;
    short m_sMasterFaderMidiFormat = 0;
    int m_nMasterFaderValue = 0;
    int m_bMasterFaderMoved = 0;
};
