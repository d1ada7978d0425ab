#include "core/control/CPrmCtrl.h"
#include "core/control/CSynthMemory.h"
#include "core/voicememory/CDizMem.h"
#include "fuzz/support/SilentLogging.h"

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>
#include <QStandardPaths>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

// The facade's stream record as the memory interface hands it over. With an
// even first byte the input is the whole record; with an odd one it follows
// a whole saved image, so the tag, the kind and the edit buffer are what
// varies. The edit buffer keeps its size and the kind stays one the hub
// knows.

namespace {

struct Facade {
    Facade() : memory(nullptr, QStringLiteral(VORN_DESCRIPTION_FOLDER))
    {
        if (!memory.GetLibraryPrmCtrl())
            std::abort();
        QDataStream out(&image, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_3_3);
        memory.saveViaStream(out);
        const qsizetype imageEnd = 4 + 409088;
        image.truncate(imageEnd);
    }
    CSynthMemory memory;
    QByteArray image;
};

Facade& facade()
{
    static Facade* f = [] {
        QStandardPaths::setTestModeEnabled(true);
        return new Facade;
    }();
    return *f;
}

QByteArray editBuffer(CPrmCtrl& hub)
{
    QByteArray buffer;
    hub.GetDizMem().cacheEditBuffer(&buffer, false);
    return buffer;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    silenceLogging();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Facade& f = facade();
    CPrmCtrl& hub = *f.memory.GetMainPrmCtrl();
    const qsizetype bufferSize = editBuffer(hub).size();
    // Kept for every run and refilled, so a run maps no fresh pages.
    static QByteArray record;
    const bool afterImage = size > 0 && (data[0] & 1);
    const qsizetype head = afterImage ? f.image.size() : 0;
    const size_t skipped = afterImage ? 1 : 0;
    record.resize(head + qsizetype(size - skipped));
    std::memcpy(record.data(), f.image.constData(), size_t(head));
    if (size > skipped)
        std::memcpy(record.data() + head, data + skipped, size - skipped);
    QDataStream in(record);
    in.setVersion(QDataStream::Qt_3_3);
    f.memory.loadViaStream(in);
    const int kind = hub.GetBulk().GetEditBuffKind();
    bool known = kind == -1;
    for (int c = 0; c < hub.GetLibCateNum() && !known; ++c)
        known = hub.GetLibCateInfo(c).templateNo == kind;
    if (!known || editBuffer(hub).size() != bufferSize)
        std::abort();
    return 0;
}
