#include "core/control/CBulk.h"
#include "core/control/CPrmCtrl.h"
#include "core/voicememory/CDizMem.h"
#include "fuzz/support/ShippedHub.h"
#include "fuzz/support/SilentLogging.h"

#include <QCoreApplication>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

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

void checkImages(CDizMem& voices)
{
    for (int category = 0; category < voices.GetCategoryCount(); ++category) {
        const VCEMEM_INFO* info = voices.GetCategory(category);
        for (const unsigned char* image : info->voices) {
            // Categories that stand for the edit buffer hold no images.
            if (image && !CDizMem::AllDataBytes(image, size_t(info->voiceSize)))
                std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    silenceLogging();
    // A request the port refuses is reported by a queued call, which the
    // run delivers as the GUI thread's loop would.
    static QCoreApplication app(*argc, *argv);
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
    QCoreApplication::sendPostedEvents();
    bulk.StopRequests();
    if (bulk.GetState() != CBulk::kIdle)
        std::abort();
    checkImages(hub.GetDizMem());
    return 0;
}
