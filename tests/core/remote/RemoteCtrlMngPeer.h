/*
 * Gives tests direct access to the state of a manager and of the parts it is built from, such as
 * its pages, keys and windows. Most accessors return a reference to the live member, so an
 * assignment changes the manager at once and runs none of its own logic. A test can therefore
 * prepare a state, for instance active with a chosen route, then call the manager and read the
 * result through the same peer.
 */
#pragma once

#include "core/remote/CRemoteCtrlMng.h"

// The manager's members as the tests read and prepare them.
struct RemoteCtrlMngPeer {
    // The peer does not own the manager and must not outlive it.
    CRemoteCtrlMng& m;

    int& active() { return m.m_bActive; }
    int& midiOn() { return m.m_bMidiOn; }
    int& pluginMode() { return m.m_bPluginMode; }
    int& timerId() { return m.m_nTimerId; }
    int& refreshCount() { return m.m_nRefreshCount; }
    unsigned long& refreshFlags() { return m.m_nRefreshFlags; }
    int& displayTime() { return m.m_nDisplayTime; }
    CStrArray& initMsg() { return m.m_aInitMsg; }
    TreeRoute& initRoute() { return m.m_pages.m_cInitTreeRoute; }
    TreeRoute& currentRoute() { return m.m_pages.m_cCurrentTreeRoute; }
    std::vector<PART_INFO>& parts() { return m.m_vPartInfo; }
    int& bankGroupNum() { return m.m_nBankGroupNum; }
    // A reference to the pointer itself, so a test can plant a marker address and see whether a
    // call reset it to null.
    unsigned char*& changedAddr() { return m.m_params.m_pChangedAddr; }
    // Returned by value: a test can compare the pointer but not redirect it.
    CVoiceBanks* voiceBanks() const { return m.m_params.m_pVoiceBanks; }
    IRemoteHub*& hub() { return m.m_pPrmCtrl; }
    // auto& keeps the array type with its sizes. A test that needs the rows of one moment has to
    // copy them, since the reference shows later writes too.
    auto& lcdShadow() { return m.m_lcd.m_cLcdShadow; }
    std::array<PARAM_SELECT_LIST, CRemoteCtrlMng::kParamSelectTypes>& paramSelect()
    {
        return m.m_params.m_vParamSelect;
    }
    // Runs the handler at once on the calling thread, so a test can tick without waiting for the
    // real timer.
    void timerEvent(QTimerEvent* event) { m.timerEvent(event); }
    unsigned long& remoteType() { return m.m_nRemoteType; }
    std::vector<WIND_FORM_INFO>& windFormInfo() { return m.m_windows.m_vWindFormInfo; }
    std::vector<WINDOW_INFO>& windowInfo() { return m.m_windows.m_vWindowInfo; }
    std::vector<TOP_WINDOW_TREE>& topWindowTree() { return m.m_windows.m_vTopWindowTree; }
    std::vector<KEY_INFO>& keyInfo() { return m.m_keys.m_vKeyInfo; }
    std::vector<FADER_INFO>& faderInfo() { return m.m_faders.m_vFaderInfo; }
    std::vector<ENCODER_INFO>& encoderInfo() { return m.m_encoders.m_vEncoderInfo; }
    QByteArray& masterFaderAddr() { return m.m_faders.m_pMasterFaderAddr; }
    short& faderMidiFormat() { return m.m_faders.m_sFaderMidiFormat; }
    QString& tprFile() { return m.m_description.m_strTprFile; }
    std::vector<FADER_ADDR_INFO>& faderAddrInfo() { return m.m_faders.m_vFaderAddrInfo; }
    std::vector<KEY_ON_JUMP_INFO>& keyOnJump() { return m.m_keys.m_vKeyOnJump; }
    std::vector<KNOB_COMB_INFO>& knobComb() { return m.m_encoders.m_vKnobComb; }
    std::vector<LCD_ADDR_LIST>& lcdAddrList() { return m.m_lcd.m_vLcdAddrList; }
    std::vector<BIT_MASK>& bitMask() { return m.m_shown.m_vBitMask; }
    std::vector<std::shared_ptr<const DISP_STYLE_INFO>>& dispStyle() { return m.m_shown.m_vDispStyle; }
    unsigned char& invalidType() { return m.m_shown.m_cInvalidType; }
    char& invalidChar() { return m.m_shown.m_cInvalidChar; }
    std::array<char, CRemoteCtrlMng::kInvalidStrSize>& invalidStr() { return m.m_shown.m_cInvalidStr; }
    int& currentBank() { return m.m_nCurrentBank; }
    int& prevBank() { return m.m_nPrevBank; }
    int& selectedCh() { return m.m_nSelectedCh; }
    int& soloDisp() { return m.m_bSoloDisp; }
    int& shift() { return m.m_bShift; }
    int& bankChanged() { return m.m_bBankChanged; }
    int& dispMode() { return m.m_nDispMode; }
    int& dispFader() { return m.m_bDispFader; }
    std::array<unsigned char, CRemoteCtrlMng::kKnobCount>& knobKeyOn() { return m.m_cKnobKeyOn; }
    unsigned char& masterSoloLed() { return m.m_cMasterSoloLed; }
    unsigned char& masterStatusLed() { return m.m_cMasterStatusLed; }
    int& masterFaderValue() { return m.m_faders.m_nMasterFaderValue; }
    int& masterFaderMoved() { return m.m_faders.m_bMasterFaderMoved; }
};
