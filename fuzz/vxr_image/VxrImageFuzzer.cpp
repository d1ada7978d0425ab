#include "core/control/CPrmCtrl.h"
#include "core/voicememory/CDizMem.h"
#include "core/voicememory/CLibraryFile.h"
#include "fuzz/support/ShippedHub.h"

#include <QByteArray>
#include <QDataStream>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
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

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CPrmCtrl& hub = shippedHub();
    const std::vector<int> before = imageSizes(hub.GetDizMem());
    CLibraryFile library(&hub, QStringLiteral("loadViaStream"));
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));

    QByteArray image = input.left(library.GetFileSize());
    image.append(QByteArray(library.GetFileSize() - image.size(), '\0'));
    if (size > 0 && (data[0] & 1))
        image.replace(0, 15, "B3915 DIZ V1.00");
    library.LibraryLoad(reinterpret_cast<unsigned char*>(image.data()));

    QDataStream stream(input);
    QByteArray copy(library.GetFileSize(), '\0');
    library.LibraryLoad(&stream, reinterpret_cast<unsigned char*>(copy.data()));

    if (imageSizes(hub.GetDizMem()) != before)
        std::abort();
    return 0;
}
