// Solo and mute exist only in the editor: the device hears them as part
// volumes sent with their stored value or with zero.
#include "core/control/CPrmCtrl.h"

#include <algorithm>

namespace {

// Pseudo-addresses (1, part, kind) that refresh the windows showing a part.
constexpr int kPartStatusBlock = 1;
constexpr int kMuteKind = 0;
constexpr int kSoloKind = 1;
constexpr int kInsertKind = 2;

constexpr int kInsertSlots = 4;
constexpr unsigned char kInsertSlotAddress[] = {0x36, 0x00, 0x4D};
constexpr unsigned char kFreeSlot = 127;

bool insertPart(int part)
{
    return (part >= 0 && part <= 15) || part == 96 || part == 97;
}

QByteArray slotAddress(int n)
{
    QByteArray address(reinterpret_cast<const char*>(kInsertSlotAddress), sizeof kInsertSlotAddress);
    address[2] = char(kInsertSlotAddress[2] + n);
    return address;
}

} // namespace

void CPrmCtrl::QueuePartStatus(int part, int kind)
{
    EditorAddressChanged({kPartStatusBlock, part, kind});
}

bool CPrmCtrl::IsMuteStatus(int part) const
{
    return m_editorBlk.IsMuteStatus(part);
}

bool CPrmCtrl::IsSoloStatus(int part) const
{
    return m_editorBlk.IsSoloStatus(part);
}

void CPrmCtrl::SendVolumeParam(int part, bool silence)
{
    m_editorBlk.SendVolumeParam(part, silence);
}

void CPrmCtrl::SetMuteStatus(int part, bool on, bool send)
{
    QueuePartStatus(part, kMuteKind);
    if (m_editorBlk.SetMuteStatus(part, on) && !m_editorBlk.IsSoloMode() && send)
        SendVolumeParam(part, on);
    if (IsRemoteCtrlMode())
        m_remoteCtrl.SetMuteStatus(part, on);
}

void CPrmCtrl::SetSoloStatus(int part, bool on, bool send)
{
    const bool wasSolo = m_editorBlk.IsSoloMode();
    if (m_editorBlk.SetSoloStatus(part, on) && send) {
        const int parts = m_editorBlk.GetVolumeNum();
        if (on && !wasSolo) {
            for (int i = 0; i < parts; ++i)
                SendVolumeParam(i, !IsSoloStatus(i));
        } else if (on) {
            SendVolumeParam(part, false);
        } else if (!m_editorBlk.IsSoloMode()) {
            for (int i = 0; i < parts; ++i)
                SendVolumeParam(i, IsMuteStatus(i));
        } else {
            SendVolumeParam(part, true);
        }
    }
    if (IsRemoteCtrlMode())
        m_remoteCtrl.SetSoloStatus(part, on);
    QueuePartStatus(part, kSoloKind);
}

void CPrmCtrl::ResetSoloStatus(bool on)
{
    for (int i = 0; i < m_editorBlk.GetVolumeNum(); ++i)
        m_editorBlk.SetSoloStatus(i, on);
}

void CPrmCtrl::ResetMuteStatus(bool on)
{
    for (int i = 0; i < m_editorBlk.GetVolumeNum(); ++i)
        m_editorBlk.SetMuteStatus(i, on);
}

void CPrmCtrl::ResetSoloMuteMode()
{
    const bool active = m_editorBlk.IsSoloMode() || m_editorBlk.IsMuteMode();
    ResetSoloStatus(false);
    ResetMuteStatus(false);
    if (IsRemoteCtrlMode()) {
        for (int i = 0; i < m_editorBlk.GetVolumeNum(); ++i) {
            m_remoteCtrl.SetMuteStatus(i, false);
            m_remoteCtrl.SetSoloStatus(i, false);
        }
    }
    if (active)
        SendVolumeParam();
}

void CPrmCtrl::SendVolumeParam()
{
    const bool soloMode = m_editorBlk.IsSoloMode();
    for (int i = 0; i < m_editorBlk.GetVolumeNum(); ++i)
        SendVolumeParam(i, !(IsSoloStatus(i) || (!IsMuteStatus(i) && !soloMode)));
}

void CPrmCtrl::QueueSoloMuteStatus()
{
    for (int i = 0; i < m_editorBlk.GetVolumeNum(); ++i) {
        QueuePartStatus(i, kMuteKind);
        QueuePartStatus(i, kSoloKind);
    }
}

bool CPrmCtrl::ReadInsertSlot(int n, unsigned char& part)
{
    QByteArray address = slotAddress(n);
    unsigned char* value = nullptr;
    unsigned char size = 0;
    if (!GetData(0, reinterpret_cast<unsigned char*>(address.data()), value, size) || !value || size == 0)
        return false;
    part = value[size - 1];
    return true;
}

bool CPrmCtrl::IsInsertStatus(int part)
{
    if (!insertPart(part))
        return false;
    for (int n = 0; n < kInsertSlots; ++n) {
        unsigned char held = 0;
        if (!ReadInsertSlot(n, held))
            return false;
        if (held == part)
            return true;
    }
    return false;
}

// Assigning takes the first free slot; releasing frees the first slot that
// holds the part.
void CPrmCtrl::SetInsertStatus(int part, bool on)
{
    if (!insertPart(part) && part != kFreeSlot)
        return;
    if (on && IsInsertStatus(part))
        return;
    const unsigned char write = on ? static_cast<unsigned char>(part) : kFreeSlot;
    const unsigned char wanted = on ? kFreeSlot : static_cast<unsigned char>(part);
    for (int n = 0; n < kInsertSlots; ++n) {
        unsigned char held = 0;
        if (!ReadInsertSlot(n, held))
            return;
        if (held != wanted)
            continue;
        QByteArray address = slotAddress(n);
        auto* bytes = reinterpret_cast<unsigned char*>(address.data());
        PRMINFO info;
        if (!GetPrmInfo(0, bytes, info) || info.size == 0)
            return;
        QByteArray buffer(info.size, '\0');
        buffer[0] = char(write);
        auto* value = reinterpret_cast<unsigned char*>(buffer.data());
        bool linkChanged = false;
        SetData(0, bytes, value, linkChanged, 1, 1, false, 0xFF);
        if (!linkChanged || ResetLink(0, bytes, value, info.size, info.link))
            QueuePartStatus(part, kInsertKind);
        return;
    }
}

// Nothing of the part status depends on another setting in this device.
void CPrmCtrl::ClearIrrelevantStatus()
{
}
