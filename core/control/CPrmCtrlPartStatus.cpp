// Solo and mute exist only in the editor: the device hears them as part
// volumes sent with their stored value or with zero.
#include "core/control/CPrmCtrlPartStatus.h"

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
// Written to a slot to release it, and looked for when a part needs a slot.
constexpr unsigned char kFreeSlot = 127;

// The part numbers that may hold an insert slot: 0 to 15, 96 and 97.
bool insertPart(int part)
{
    return (part >= 0 && part <= 15) || part == 96 || part == 97;
}

// The slots lie at consecutive addresses, so n is added to the last byte: slot 3 is at 0x36, 0x00,
// 0x50.
QByteArray slotAddress(int n)
{
    QByteArray address(reinterpret_cast<const char*>(kInsertSlotAddress), sizeof kInsertSlotAddress);
    address[2] = char(kInsertSlotAddress[2] + n);
    return address;
}

} // namespace

CPrmCtrlPartStatus::CPrmCtrlPartStatus(CPrmCtrl& hub) : m_hub(hub)
{
}

CEditorBlk& CPrmCtrlPartStatus::Blocks() const
{
    return m_hub.GetEditorBlk();
}

void CPrmCtrlPartStatus::QueuePartStatus(int part, int kind)
{
    m_hub.EditorAddressChanged({kPartStatusBlock, part, kind});
}

void CPrmCtrlPartStatus::SetMuteStatus(int part, bool on, bool send)
{
    QueuePartStatus(part, kMuteKind);
    // The flag is set first, whatever the mode. While any part is soloed, solo decides what is
    // heard, so no volume is sent for a mute.
    if (Blocks().SetMuteStatus(part, on) && !Blocks().IsSoloMode() && send)
        m_hub.SendVolumeParam(part, on);
    if (CPrmCtrl::IsRemoteCtrlMode())
        m_hub.GetRemoteCtrlMng().SetMuteStatus(part, on);
}

void CPrmCtrlPartStatus::SetSoloStatus(int part, bool on, bool send)
{
    // Read before the flag changes, because the first solo has to be told apart from a further
    // one.
    const bool wasSolo = Blocks().IsSoloMode();
    if (Blocks().SetSoloStatus(part, on) && send) {
        const int parts = Blocks().GetVolumeNum();
        // The first solo silences all other parts, so every volume is sent. A further solo raises
        // just its own part. Releasing the last one returns every part to its mute state, and
        // releasing one of several silences that part alone.
        if (on && !wasSolo) {
            for (int i = 0; i < parts; ++i)
                m_hub.SendVolumeParam(i, !m_hub.IsSoloStatus(i));
        } else if (on) {
            m_hub.SendVolumeParam(part, false);
        } else if (!Blocks().IsSoloMode()) {
            for (int i = 0; i < parts; ++i)
                m_hub.SendVolumeParam(i, m_hub.IsMuteStatus(i));
        } else {
            m_hub.SendVolumeParam(part, true);
        }
    }
    if (CPrmCtrl::IsRemoteCtrlMode())
        m_hub.GetRemoteCtrlMng().SetSoloStatus(part, on);
    QueuePartStatus(part, kSoloKind);
}

// Changes the flags only; no volume is sent and no window refresh is queued here.
void CPrmCtrlPartStatus::ResetSoloStatus(bool on)
{
    for (int i = 0; i < Blocks().GetVolumeNum(); ++i)
        Blocks().SetSoloStatus(i, on);
}

void CPrmCtrlPartStatus::ResetMuteStatus(bool on)
{
    for (int i = 0; i < Blocks().GetVolumeNum(); ++i)
        Blocks().SetMuteStatus(i, on);
}

void CPrmCtrlPartStatus::ResetSoloMuteMode()
{
    // Taken before the flags are cleared, since afterwards both modes would read as off. The
    // volumes go out last, so that they are worked out from the cleared flags.
    const bool active = Blocks().IsSoloMode() || Blocks().IsMuteMode();
    ResetSoloStatus(false);
    ResetMuteStatus(false);
    if (CPrmCtrl::IsRemoteCtrlMode()) {
        for (int i = 0; i < Blocks().GetVolumeNum(); ++i) {
            m_hub.GetRemoteCtrlMng().SetMuteStatus(i, false);
            m_hub.GetRemoteCtrlMng().SetSoloStatus(i, false);
        }
    }
    if (active)
        SendVolumeParam();
}

void CPrmCtrlPartStatus::SendVolumeParam()
{
    const bool soloMode = Blocks().IsSoloMode();
    // True sends zero. A soloed part is heard even if muted; a part without solo is heard only
    // when it is not muted and no solo is active.
    for (int i = 0; i < Blocks().GetVolumeNum(); ++i)
        m_hub.SendVolumeParam(i, !(m_hub.IsSoloStatus(i) || (!m_hub.IsMuteStatus(i) && !soloMode)));
}

void CPrmCtrlPartStatus::QueueSoloMuteStatus()
{
    for (int i = 0; i < Blocks().GetVolumeNum(); ++i) {
        QueuePartStatus(i, kMuteKind);
        QueuePartStatus(i, kSoloKind);
    }
}

bool CPrmCtrlPartStatus::ReadInsertSlot(int n, unsigned char& part)
{
    QByteArray address = slotAddress(n);
    unsigned char* value = nullptr;
    unsigned char size = 0;
    if (!m_hub.GetData(0, reinterpret_cast<unsigned char*>(address.data()), value, size) || !value || size == 0)
        return false;
    // The part number is taken from the last byte of the value.
    part = value[size - 1];
    return true;
}

bool CPrmCtrlPartStatus::IsInsertStatus(int part)
{
    if (!insertPart(part))
        return false;
    for (int n = 0; n < kInsertSlots; ++n) {
        unsigned char held = 0;
        // An unreadable slot ends the search, and the part counts as not assigned.
        if (!ReadInsertSlot(n, held))
            return false;
        if (held == part)
            return true;
    }
    return false;
}

// Assigning takes the first free slot; releasing frees the first slot that
// holds the part.
void CPrmCtrlPartStatus::SetInsertStatus(int part, bool on)
{
    if (!insertPart(part) && part != kFreeSlot)
        return;
    // Keeps a part from taking a second slot.
    if (on && IsInsertStatus(part))
        return;
    // With slots holding 3, 127, 127, 127, assigning part 5 looks for 127 and writes 5 to slot 1.
    // Releasing part 5 looks for 5 and writes 127 there. If no slot matches, nothing is written.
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
        if (!m_hub.GetPrmInfo(0, bytes, info) || info.size == 0)
            return;
        QByteArray buffer(info.size, '\0');
        buffer[0] = char(write);
        auto* value = reinterpret_cast<unsigned char*>(buffer.data());
        bool linkChanged = false;
        m_hub.SetData(0, bytes, value, linkChanged, 1, 1, false, 0xFF);
        // The refresh is skipped only when a changed link could not be followed up.
        if (!linkChanged || m_hub.ResetLink(0, bytes, value, info.size, info.link))
            QueuePartStatus(part, kInsertKind);
        // One call changes at most one slot.
        return;
    }
}
