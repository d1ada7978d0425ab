#include "core/control/CPrmCtrlTriggers.h"

#include "core/control/CPrmCtrl.h"

#include <algorithm>
#include <cstring>

namespace {

// Bank and voice numbers are one byte on the device, whatever the width of
// the parameter holding them.
unsigned char LowByte(const unsigned char* bytes, int length)
{
    return static_cast<unsigned char>(CPrmCtrl::GetData(bytes, length) & 0xFF);
}

// A bank number written over its parameter's own width, big-endian.
void WriteLowByte(unsigned char* bytes, int length, unsigned char value)
{
    if (length <= 0)
        return;
    std::memset(bytes, 0, static_cast<size_t>(length));
    bytes[length - 1] = value;
}

} // namespace

CPrmCtrlTriggers::CPrmCtrlTriggers(CPrmCtrl& hub) : m_hub(hub)
{
}

// The trigger's part and that part's bank select parameters as stored.
bool CPrmCtrlTriggers::GetBankParams(short type, unsigned char* address, int addressLength, int& part, BankParam& msb,
                                     BankParam& lsb)
{
    CCopyPrmInfo& copies = m_hub.GetCopyPrmInfo();
    part = copies.CheckTriggerAddres(type, address, addressLength);
    if (part == -1)
        return false;
    msb.address = copies.GetBankMSB(part);
    lsb.address = copies.GetBankLSB(part);
    for (BankParam* bank : {&msb, &lsb}) {
        if (bank->address.isEmpty()
            || !m_hub.GetEditorBlk().GetData(
                type, reinterpret_cast<const unsigned char*>(bank->address.constData()), bank->data, bank->size))
            return false;
    }
    return true;
}

int CPrmCtrlTriggers::CheckTriggerAddres(short type, unsigned char* address, int addressLength, int valueLength,
                                         unsigned char* value, bool dataFlag)
{
    CCopyPrmInfo& copies = m_hub.GetCopyPrmInfo();
    int part = -1;
    BankParam msb, lsb;
    if (!GetBankParams(type, address, addressLength, part, msb, lsb))
        return 0;
    const unsigned char bankMsb = LowByte(msb.data, msb.size);
    const unsigned char bankLsb = LowByte(lsb.data, lsb.size);
    const int voice = LowByte(value, valueLength);
    const int category = copies.GetCategoryNo(bankMsb, bankLsb);
    if (category == -1)
        return 0;
    const int list = copies.GetCopyParamInfoIndex(bankMsb, bankLsb);
    if (list == -1)
        return 0;
    std::vector<PRM_ADDRESS> sources;
    std::vector<PRM_ADDRESS> destinations;
    copies.GetPrmCopyAddress(
        list, part, m_hub.GetMidiFormat().GetAdrLen(copies.GetTriggerType()), sources, destinations);
    const size_t pairs = std::min(sources.size(), destinations.size());
    for (size_t i = 0; i < pairs; ++i)
        ParamCopy(category, voice, &sources[i], &destinations[i], dataFlag);
    m_triggerCheck = 0;
    return 1;
}

// A part whose bank the descriptions do not list gets the first listed bank
// and its first voice, in the edit memory and on the device.
int CPrmCtrlTriggers::CheckTriggerAddres2(short type, unsigned char* address, int addressLength, int valueLength,
                                          unsigned char* value, bool /*dataFlag*/)
{
    CCopyPrmInfo& copies = m_hub.GetCopyPrmInfo();
    int part = -1;
    BankParam msb, lsb;
    if (!GetBankParams(type, address, addressLength, part, msb, lsb))
        return 0;
    if (copies.GetCategoryNo(LowByte(msb.data, msb.size), LowByte(lsb.data, lsb.size)) != -1)
        return 0;
    const std::vector<BANK_INFO>& banks = copies.GetBankList();
    if (banks.empty()) {
        qCWarning(controlLog) << "part" << part << "has an unknown bank and no bank is listed to fall back to";
        return 0;
    }
    CParamOutput& output = m_hub.GetParamOutput();
    WriteLowByte(msb.data, msb.size, banks.front().msb);
    WriteLowByte(lsb.data, lsb.size, banks.front().lsb);
    WriteLowByte(value, valueLength, 0);
    output.ParamChange(type, reinterpret_cast<const unsigned char*>(msb.address.constData()), msb.data, msb.size, -1);
    output.ParamChange(type, reinterpret_cast<const unsigned char*>(lsb.address.constData()), lsb.data, lsb.size, -1);
    output.ParamChange(type, address, value, static_cast<short>(valueLength), -1);
    CheckTriggerAddres(type, address, addressLength, valueLength, value, false);
    return 1;
}

// After a multi receive: every part left on a bank the descriptions do not
// know is reset.
int CPrmCtrlTriggers::CopyParamSet()
{
    CCopyPrmInfo& copies = m_hub.GetCopyPrmInfo();
    const auto type = static_cast<short>(copies.GetTriggerType());
    const int length = m_hub.GetMidiFormat().GetAdrLen(type);
    int reset = 0;
    for (QByteArray trigger : copies.GetTriggerList()) {
        auto* address = reinterpret_cast<unsigned char*>(trigger.data());
        unsigned char* value = nullptr;
        unsigned char size = 0;
        if (!m_hub.GetEditorBlk().GetData(type, address, value, size))
            return 0;
        if (CheckTriggerAddres2(type, address, length, size, value, false) == 1)
            reset = 1;
    }
    return reset;
}

// The copy takes its source from a library hub, which this system never
// attaches: nothing to copy.
int CPrmCtrlTriggers::ParamCopy(int /*category*/, int /*voice*/, PRM_ADDRESS* /*source*/, PRM_ADDRESS* /*destination*/,
                                bool /*dataFlag*/)
{
    return 1;
}
