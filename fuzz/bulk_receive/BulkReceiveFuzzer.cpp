#include "core/control/CBulk.h"
#include "core/control/CPrmCtrl.h"
#include "core/voicememory/CDizMem.h"
#include "fuzz/support/ShippedHub.h"
#include "fuzz/support/SilentLogging.h"

#include <QByteArray>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

// What the device answers, as the bulk engine takes it: the first byte picks
// the start (a bank, the multi, the preset voices or the edit buffer), the
// rest is cut after each F7 into replies. The voice images must keep their
// sizes and hold only 7-bit bytes, and a stop always leaves the engine idle.

namespace {

void start(CBulk& bulk, uint8_t choice)
{
    switch (choice % 4) {
    case 0:
        bulk.BulkReq(1 + (choice / 4) % 5);
        break;
    case 1:
        bulk.MultiReq();
        break;
    case 2:
        bulk.PresetBulkReq(0);
        break;
    default:
        bulk.TalvoEditBuffBulkReq();
        break;
    }
}

bool sevenBit(const unsigned char* image, int size)
{
    return std::none_of(image, image + size, [](unsigned char b) { return b >= 0x80; });
}

// Every voice image as it was last checked. Only an image that differs from
// its copy can hold a new byte, so only those are scanned again: the first
// run scans them all.
void checkImages(CDizMem& voices)
{
    static std::vector<std::vector<QByteArray>> checked;
    checked.resize(size_t(voices.GetCategoryCount()));
    for (int category = 0; category < voices.GetCategoryCount(); ++category) {
        const VCEMEM_INFO* info = voices.GetCategory(category);
        std::vector<QByteArray>& copies = checked[size_t(category)];
        copies.resize(size_t(info->voices.size()));
        for (qsizetype v = 0; v < info->voices.size(); ++v) {
            const unsigned char* image = info->voices.at(v);
            // Categories that stand for the edit buffer hold no images.
            if (!image)
                continue;
            QByteArray& copy = copies[size_t(v)];
            if (copy.size() == info->voiceSize && std::memcmp(copy.constData(), image, size_t(copy.size())) == 0)
                continue;
            if (!sevenBit(image, info->voiceSize))
                std::abort();
            copy = QByteArray(reinterpret_cast<const char*>(image), info->voiceSize);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    silenceLogging();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    CPrmCtrl& hub = shippedHub();
    CBulk& bulk = hub.GetBulk();
    start(bulk, data[0]);
    size_t from = 1;
    for (size_t i = 1; i < size; ++i) {
        if (data[i] == 0xF7 || i + 1 == size) {
            bulk.MidiRecieve(data + from, int(i + 1 - from));
            from = i + 1;
        }
    }
    bulk.StopRequests();
    if (bulk.GetState() != CBulk::kIdle)
        std::abort();
    checkImages(hub.GetDizMem());
    return 0;
}
