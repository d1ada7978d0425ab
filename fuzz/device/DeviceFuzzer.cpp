#include "fuzz/support/SilentLogging.h"
#include "host/device/CDeviceEngine.h"
#include "host/device/CDeviceMap.h"
#include "host/device/CDeviceMemory.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// What the editor sends, as the device takes it: the input is cut after each
// F7 into messages for the protocol engine. An input that starts with '#' is
// read as a device map instead. Every reply must be well formed, and the
// memory must keep its sizes.

namespace {

const CDeviceMap& shippedMap()
{
    static const CDeviceMap map = [] {
        CDeviceMap m;
        if (!m.load(QStringLiteral(VORN_DEVICE_MAP)))
            std::abort();
        return m;
    }();
    return map;
}

void checkReply(const QByteArray& reply)
{
    const CDeviceFrame::Parsed p = CDeviceFrame::parse(reply);
    if (!p.error.isEmpty() || !p.ours)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    silenceLogging();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    if (input.startsWith('#')) {
        CDeviceMap map;
        map.parse(input);
        return 0;
    }
    const CDeviceMap& map = shippedMap();
    static CDeviceMemory memory(map);
    CDeviceEngine engine(map, memory);
    qsizetype start = 0;
    while (start < input.size()) {
        qsizetype end = input.indexOf(char(0xF7), start);
        end = end < 0 ? input.size() : end + 1;
        std::vector<DeviceReply> replies;
        engine.handle(input.mid(start, end - start), replies);
        for (const DeviceReply& r : replies)
            checkReply(r.bytes);
        start = end;
    }
    for (const DeviceBank& b : map.banks())
        if (memory.voice(b.category, 0).size() != map.kind(b.templateNumber)->recordSize)
            std::abort();
    return 0;
}
