#include "core/control/CPrmCtrl.h"
#include "core/voicememory/CDizMem.h"
#include "core/voicememory/CLibraryFile.h"
#include "fuzz/support/ShippedHub.h"
#include "fuzz/support/SilentLogging.h"

#include <QByteArray>
#include <QDataStream>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

// A library image as the document takes it from memory (the input cut or
// zero-filled to the image size, its header put in front when the first
// byte is odd, so the voice records are reached) and from a data stream
// (the input as it is). Every voice image keeps its size.

namespace {

std::vector<int> imageSizes(CDizMem& voices)
{
    std::vector<int> sizes;
    for (int category = 0; category < voices.GetCategoryCount(); ++category)
        sizes.push_back(voices.GetCategory(category)->voiceSize * int(voices.GetCategory(category)->voices.size()));
    return sizes;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    silenceLogging();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CPrmCtrl& hub = shippedHub();
    const std::vector<int> before = imageSizes(hub.GetDizMem());
    // One document for every run, as a file is one document however often
    // it is loaded; its buffers are kept too, so a run maps no fresh pages.
    static CLibraryFile library(&hub, QStringLiteral("loadViaStream"));
    static QByteArray image(library.GetFileSize(), '\0');
    static QByteArray copy(library.GetFileSize(), '\0');

    const size_t taken = std::min(size, size_t(image.size()));
    std::memcpy(image.data(), data, taken);
    std::memset(image.data() + taken, 0, size_t(image.size()) - taken);
    if (size > 0 && (data[0] & 1))
        image.replace(0, 15, "B3915 DIZ V1.00");
    library.LibraryLoad(reinterpret_cast<unsigned char*>(image.data()));

    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QDataStream stream(input);
    library.LibraryLoad(&stream, reinterpret_cast<unsigned char*>(copy.data()));

    if (imageSizes(hub.GetDizMem()) != before)
        std::abort();
    return 0;
}
