#include "core/voicememory/CTalvoFileConverter.h"

#include "core/voicememory/CKBXToVXRConverter.h"

#include <QMutex>
#include <QMutexLocker>

#include <algorithm>
#include <vector>

namespace {

struct Registry {
    QMutex mutex;
    std::vector<CTalvoFileConverter*> converters;
};

// Never destroyed, like the converter it holds: a document may keep the
// converter that answered for as long as the process runs.
Registry& registry()
{
    static Registry* const instance = new Registry;
    return *instance;
}

} // namespace

CTalvoFileConverter::CTalvoFileConverter()
{
    Registry& r = registry();
    QMutexLocker locker(&r.mutex);
    r.converters.push_back(this);
}

// A converter that goes away leaves the registry, so no call reaches it.
CTalvoFileConverter::~CTalvoFileConverter()
{
    Registry& r = registry();
    QMutexLocker locker(&r.mutex);
    std::erase(r.converters, this);
}

// Made once, registered by its constructor and never destroyed.
void CTalvoFileConverter::initialise()
{
    [[maybe_unused]] static const CKBXToVXRConverter* const converter = new CKBXToVXRConverter;
}

int CTalvoFileConverter::ConvertFile(unsigned char* src, int srcLen, unsigned char* dst, int dstLen,
                                     CTalvoFileConverter*& used)
{
    Registry& r = registry();
    QMutexLocker locker(&r.mutex);
    for (CTalvoFileConverter* converter : r.converters) {
        if (converter->DataConv(src, srcLen, dst, dstLen) != 0) {
            used = converter;
            return 1;
        }
    }
    used = nullptr;
    return 0;
}

int CTalvoFileConverter::LargestSourceSize()
{
    Registry& r = registry();
    QMutexLocker locker(&r.mutex);
    int largest = 0;
    for (const CTalvoFileConverter* converter : r.converters)
        largest = std::max(largest, converter->SourceSize());
    return largest;
}

int CTalvoFileConverter::WholeSizeOfCutSource(const unsigned char* src, int srcLen)
{
    Registry& r = registry();
    QMutexLocker locker(&r.mutex);
    for (const CTalvoFileConverter* converter : r.converters) {
        if (converter->StartsAsSource(src, srcLen))
            return srcLen < converter->SourceSize() ? converter->SourceSize() : 0;
    }
    return 0;
}
