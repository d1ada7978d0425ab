#pragma once

#include "core/console_global.h"
#include "core/remote/CRemoteCtrlRecords.h"

#include <QByteArray>

#include <vector>

class CRemoteCtrlMng;

// The surface's keys and their LEDs. A position indexes the key list; a key
// id is the surface's note number.
class CONSOLE_EXPORT CRemoteKeys : public RemoteSurface {
public:
    explicit CRemoteKeys(CRemoteCtrlMng& mng);
    CRemoteKeys(const CRemoteKeys&) = delete;
    CRemoteKeys& operator=(const CRemoteKeys&) = delete;

    // A key's last velocity and LED value; 0 outside the key list.
    unsigned char KeyStatus(int position) const;
    unsigned char LedStatus(int position) const;
    void GMEModeManagement(unsigned char status, unsigned char data1, unsigned char data2);
    void KeyCmdCtrl(unsigned char keyId, unsigned char velocity);
    int SetKeyStatus(unsigned char keyId, unsigned char velocity);
    // Records value as the LED status of the key with this id.
    int SetLedStatus(unsigned char keyId, unsigned char value);
    void KeyOnCtrl(int position);
    void SendLedMsg(int position, unsigned char value);
    void SelLedOff();
    void StatusKeyOnCtrl(int channel);
    void StatusMasterKeyOnCtrl();
    void SoloKeyOnCtrl();
    void RenewalStatusLed();
    void RenewalSelLed();
    void DispModeKeyOnCtrl();
    int SelectedChKeyOnCtrl();
    void KeyOnAndDisplay(int position);
    int KnobKeyOnCtrl(int position);
    int ToggleCtrl(int comb, FORM_PART_MIXER* form);
    int ToggleCtrl(int comb, FORM_MULTI_EDIT* form);
    void ResetPartLedStatus();
    void SetSoloStatus(int part, bool on);
    void SetMuteStatus(int part, bool on);
    void AllLedOff();
    void AllLedRestore();

private:
    friend class CRemoteCtrlMng;
    friend class CRemoteDescription;
    friend struct RemoteCtrlMngPeer;

    void ChangeBank(int bank);
    // A part's state as the status LEDs show it: solo in solo mode, else
    // sounding; setting it tells the hub.
    unsigned char PartState(int part) const;
    void SetPartState(int part, unsigned char state);
    unsigned char& MasterState();
    void EchoPartLed(int part);
    // Takes a key-on jump from a current route of length entries.
    void Jump(const QByteArray& jumpRoute, int length);

    CRemoteCtrlMng& m_mng;
    std::vector<KEY_INFO> m_vKeyInfo;
    std::vector<KEY_ON_JUMP_INFO> m_vKeyOnJump;
};
