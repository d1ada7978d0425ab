/*
 * Hands the hub's MIDI port, device setting and refused-message calls to m_output, and passes
 * remote-surface calls to m_remoteCtrl, whose refreshes and parameter changes depend here on the
 * port, the mode or the lock.
 */
#include "core/control/CPrmCtrl.h"

#include "core/description/RemoteCtrlMode.h"
#include "memapi/TMemApiLocker.h"

void CPrmCtrl::SetMIDI(TMIDIProxyInOut* proxy, int port)
{
    // The cast turns a negative port into a huge number, so this one comparison refuses -1 as well
    // as 2.
    if (static_cast<unsigned int>(port) > 1)
        return;
    // Stored first: a newly attached surface gets its full refresh.
    m_output.SetMIDI(proxy, port);
    if (port == 1 && IsRemoteCtrlMode() && proxy)
        m_remoteCtrl.Refresh(CRemoteCtrlMng::kFullRefresh);
}

TMIDIProxyInOut* CPrmCtrl::MIDI(int port) const
{
    return m_output.MIDI(port);
}

void CPrmCtrl::SuppressMIDI(bool on)
{
    m_output.SuppressMIDI(on);
}

bool CPrmCtrl::IsMIDISuppressed() const
{
    return m_output.IsMIDISuppressed();
}

void CPrmCtrl::RefreshRemoteCtrl(unsigned long flags)
{
    // Called on the GUI thread; surface messages change the same state on
    // the MIDI thread under this lock.
    const TMemApiLocker locker(m_memApi);
    m_remoteCtrl.Refresh(flags);
}

bool CPrmCtrl::IsRemoteCtrlMode()
{
    return IsRemoteCtrlModeOn();
}

void CPrmCtrl::SetDeviceNumber(unsigned char number)
{
    // The settings are passed on as a whole, so the channel set earlier goes along unchanged.
    m_midiSettings.deviceNumber = number;
    m_output.SetMidiSettings(m_midiSettings);
}

void CPrmCtrl::SetMidiCh(unsigned char channel)
{
    m_midiSettings.midiChannel = channel;
    m_output.SetMidiSettings(m_midiSettings);
}

bool CPrmCtrl::IsRemoteCtrlOn() const
{
    return IsRemoteCtrlMode();
}

int CPrmCtrl::ChangeParam(_RCPARAM_INFO* info)
{
    // Outside remote mode the change is dropped, and the result is 0 either way.
    if (IsRemoteCtrlMode())
        m_remoteCtrl.ChangeParam(info);
    return 0;
}

int32_t CPrmCtrl::RefusedMessageCount() const
{
    return m_output.RefusedMessageCount();
}

void CPrmCtrl::CountRefusedMessage()
{
    m_output.CountRefusedMessage();
}
