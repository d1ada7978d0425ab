#include "core/control/CPrmCtrl.h"

#include "utilities/UserDialogs.h"

#include <QMessageBox>

void CPrmCtrl::SetMIDI(TMIDIProxyInOut* proxy, int port)
{
    if (static_cast<unsigned int>(port) > 1)
        return;
    if (port == 1 && IsRemoteCtrlMode() && proxy)
        m_remoteCtrl.Refresh(15);
    m_midiProxies[port] = proxy;
}

TMIDIProxyInOut* CPrmCtrl::MIDI(int port) const
{
    if (m_suppressMIDI.load() || static_cast<unsigned int>(port) > 1)
        return nullptr;
    return m_midiProxies[port];
}

void CPrmCtrl::SuppressMIDI(bool on)
{
    m_suppressMIDI.store(on ? 1 : 0);
}

bool CPrmCtrl::IsMIDISuppressed() const
{
    return m_suppressMIDI.load() != 0;
}

void CPrmCtrl::RefreshRemoteCtrl(unsigned long flags)
{
    m_remoteCtrl.Refresh(flags);
}

bool CPrmCtrl::IsRemoteCtrlMode()
{
    return false;
}

int CPrmCtrl::ChangeParam(_RCPARAM_INFO* info)
{
    if (IsRemoteCtrlMode())
        m_remoteCtrl.ChangeParam(info);
    return 0;
}

int32_t CPrmCtrl::RefusedMessageCount() const
{
    return m_refusedMessages.load();
}

void CPrmCtrl::CountRefusedMessage()
{
    m_refusedMessages.fetch_add(1);
}

int MessageBox(QWidget* parent, const QString& caption, const QString& text)
{
    return NS_Utilities::UserDialogs::instance().message(
        QMessageBox::Warning, parent, caption, text, QMessageBox::Ok, QMessageBox::Ok);
}

void RCTRACE(const char*, ...)
{
}
