#include "core/control/CPrmCtrl.h"

void CPrmCtrl::SetMIDI(TMIDIProxyInOut* proxy, int port)
{
    if (static_cast<unsigned int>(port) > 1)
        return;
    if (port == 1 && IsRemoteCtrlMode() && proxy)
        m_remoteCtrl.Refresh(15);
    m_output.SetMIDI(proxy, port);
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
    m_remoteCtrl.Refresh(flags);
}

bool CPrmCtrl::IsRemoteCtrlMode()
{
    return false;
}

bool CPrmCtrl::IsRemoteCtrlOn() const
{
    return IsRemoteCtrlMode();
}

int CPrmCtrl::ChangeParam(_RCPARAM_INFO* info)
{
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
