#include "core/control/CPrmCtrl.h"
#include "core/voicememory/CDizMem.h"
#include "core/voicememory/CLibFileVSFC.h"
#include "fuzz/support/SilentLogging.h"
#include "tests/support/VsfcFixture.h"

#include <QBuffer>
#include <QDataStream>
#include <QHashFunctions>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

// A chunk container document as the loader takes it: the first byte picks
// the path (an image in memory, a data stream, or an import document read
// voice by voice), the rest are patches of four bytes, a 24-bit position and
// the byte to put there, on a document saved from the fixture. Voice images
// keep their sizes, every voice address lies inside the image, and a
// refused document leaves voice memory as it was.

namespace {

struct Setup {
    CPrmCtrl* hub = nullptr;
    CLibFileVSFC* container = nullptr;
    QByteArray document;
};

Setup& setup()
{
    static Setup state = [] {
        QStandardPaths::setTestModeEnabled(true);
        Setup made;
        made.hub = new CPrmCtrl(nullptr);
        if (made.hub->CreatePrmCtrl(0, QStringLiteral(VORN_DESCRIPTION_FOLDER)) != 1)
            std::abort();
        static QTemporaryDir folder;
        // One voice with data per category keeps the runs short: each voice
        // loaded walks its blocks through the hub.
        VsfcFixture::Options options;
        options.dataVoices = 1;
        const VsfcFixture fixture(*made.hub, options);
        made.container = new CLibFileVSFC(made.hub, QString());
        if (made.container->MakeData(fixture.Write(folder.path(), QStringLiteral("main.tpm"))) != 1)
            std::abort();
        QByteArray stream;
        QDataStream out(&stream, QIODevice::WriteOnly);
        if (made.container->LibrarySave(&out) != 1)
            std::abort();
        made.document = stream.mid(4);
        return made;
    }();
    return state;
}

// A hash of the categories a container document carries: cheaper than a
// copy of them, and only compared when a document was refused.
size_t voiceMemory(CPrmCtrl& hub, int categories)
{
    size_t hash = 0;
    for (short c = 0; c < categories; ++c) {
        const int expected = hub.GetDizMem().GetCategory(c)->voiceSize;
        for (short v = 0; v < hub.GetLibCateInfo(c).voiceNum; ++v) {
            int size = 0;
            const unsigned char* image = hub.GetVoiceMem(c, v, &size);
            if (!image || size != expected)
                std::abort();
            hash = qHashBits(image, size_t(size), hash);
        }
    }
    return hash;
}

void readAsImport(CLibFileVSFC& container, const QByteArray& document)
{
    if (!container.NewTempBuff())
        std::abort();
    std::memcpy(container.GetTempBuff(), document.constData(), size_t(document.size()));
    const unsigned char* image = container.GetTempBuff();
    for (short row = 0; row < container.GetDataRows().size(); ++row) {
        for (short slot = 0; slot < 4; ++slot) {
            int layout = -1;
            const unsigned char* voice = container.GetVoiceAddress(row, slot, layout);
            if (voice && (voice < image || voice >= image + container.GetFileSize()))
                std::abort();
            container.GetDirectryName(row, slot);
            if (slot < 2)
                container.CopyVoiceDataToLibrary(row, slot, row, slot);
        }
    }
    container.DelTempBuff();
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
    Setup& state = setup();
    // Patched in a buffer kept for every run, so a run maps no fresh pages.
    static QByteArray document(state.document.size(), '\0');
    std::memcpy(document.data(), state.document.constData(), size_t(document.size()));
    for (size_t i = 1; i + 4 <= size; i += 4) {
        const size_t at = (size_t(data[i]) << 16 | size_t(data[i + 1]) << 8 | data[i + 2]) % size_t(document.size());
        document[qsizetype(at)] = char(data[i + 3]);
    }
    CLibFileVSFC& container = *state.container;
    const int categories = int(container.GetDataRows().size());
    const size_t before = voiceMemory(*state.hub, categories);
    int result = 0;
    switch (data[0] % 3) {
    case 0:
        result = container.LibraryLoad(reinterpret_cast<unsigned char*>(document.data()));
        break;
    case 1: {
        QByteArray record;
        QDataStream out(&record, QIODevice::WriteOnly);
        // The stored length is taken from the patches too, now and then.
        out << quint32(data[0] & 0x80 ? uint32_t(size) : uint32_t(document.size()));
        out.writeRawData(document.constData(), int(document.size()));
        QDataStream in(record);
        QByteArray copy(document.size(), '\0');
        result = container.LibraryLoad(&in, reinterpret_cast<unsigned char*>(copy.data()));
        break;
    }
    default:
        readAsImport(container, document);
        result = 1;
        break;
    }
    if (!result && voiceMemory(*state.hub, categories) != before)
        std::abort();
    return 0;
}
