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

void CTalvoFileConverter::initialise()
{
    static CKBXToVXRConverter* const converter = new CKBXToVXRConverter;
    Q_UNUSED(converter);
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
