#pragma once

#include "core/remote/CRemoteCtrlMng.h"

// The manager's members as the tests read and prepare them.
struct RemoteCtrlMngPeer {
    CRemoteCtrlMng& m;

    int& active() { return m.m_bActive; }
    int& midiOn() { return m.m_bMidiOn; }
    int& pluginMode() { return m.m_bPluginMode; }
    int& timerId() { return m.m_nTimerId; }
    int& refreshCount() { return m.m_nRefreshCount; }
    unsigned long& refreshFlags() { return m.m_nRefreshFlags; }
    int& displayTime() { return m.m_nDisplayTime; }
    CStrArray& initMsg() { return m.m_aInitMsg; }
    TreeRoute& initRoute() { return m.m_cInitTreeRoute; }
    TreeRoute& currentRoute() { return m.m_cCurrentTreeRoute; }
    std::vector<PART_INFO>& parts() { return m.m_vPartInfo; }
    int& bankGroupNum() { return m.m_nBankGroupNum; }
    unsigned char*& changedAddr() { return m.m_pChangedAddr; }
    CVoiceBanks* voiceBanks() const { return m.m_pVoiceBanks; }
    IRemoteHub*& hub() { return m.m_pPrmCtrl; }
    auto& lcdShadow() { return m.m_cLcdShadow; }
    std::array<PARAM_SELECT_LIST, CRemoteCtrlMng::kParamSelectTypes>& paramSelect() { return m.m_vParamSelect; }
    void timerEvent(QTimerEvent* event) { m.timerEvent(event); }
    unsigned long& remoteType() { return m.m_nRemoteType; }
    std::vector<WIND_FORM_INFO>& windFormInfo() { return m.m_vWindFormInfo; }
    std::vector<WINDOW_INFO>& windowInfo() { return m.m_vWindowInfo; }
    std::vector<TOP_WINDOW_TREE>& topWindowTree() { return m.m_vTopWindowTree; }
};
