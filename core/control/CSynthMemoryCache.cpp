// The edit buffer kept aside while voices are auditioned on the device.
#include "core/control/CSynthMemoryCache.h"

#include "core/control/CPrmCtrl.h"
#include "core/control/CSynthMemory.h"
#include "memapi/TMemApiLocker.h"

namespace {

// The cache holds the edit buffer in the layout of this category's voices.
constexpr short kCacheCategory = 0;
constexpr int kParts = 16;
constexpr unsigned char kPartBlock = 0x37;
constexpr unsigned char kPartVoiceNumber = 2;

} // namespace

CSynthMemoryCache::CSynthMemoryCache(CSynthMemory& memory) : m_memory(memory)
{
}

void CSynthMemoryCache::getVoiceParameterData()
{
    TMemApiLocker locker(m_memory.m_memApi);
    if (CPrmCtrl* hub = m_memory.Hub())
        hub->GetDizMem().CopyTempBuff(kCacheCategory, hub->VoiceDataCache());
}

// Reading each part's voice number with the trigger check on copies the
// part's voice parameters again from the voice it selects.
void CSynthMemoryCache::resetVoiceParameterData()
{
    TMemApiLocker locker(m_memory.m_memApi);
    CPrmCtrl* hub = m_memory.Hub();
    if (!hub)
        return;
    hub->GetDizMem().CopyToTempBuff(kCacheCategory, hub->VoiceDataCache());
    hub->VoiceDataCache().clear();
    for (int part = 0; part < kParts; ++part) {
        unsigned char address[3] = {kPartBlock, static_cast<unsigned char>(part), kPartVoiceNumber};
        unsigned char* value = nullptr;
        unsigned char size = 0;
        hub->SetTriggerCheck(1);
        hub->GetData(0, address, value, size);
    }
    // A part whose bank names no voice leaves the flag set: later reads of
    // the voice number must not copy parameters.
    hub->SetTriggerCheck(0);
}

void CSynthMemoryCache::deleteVoiceParameterData()
{
    TMemApiLocker locker(m_memory.m_memApi);
    if (CPrmCtrl* hub = m_memory.Hub())
        hub->VoiceDataCache().clear();
}
