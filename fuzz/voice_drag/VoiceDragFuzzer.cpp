#include "addons/library/IVoiceList.h"
#include "addons/library/QVoiceDrag.h"
#include "addons/library/VoiceDragTickets.h"
#include "fuzz/support/SilentLogging.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QMimeData>
#include <QObject>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// Reads the input as the data of a voice drag dropped on this process while
// one drag of its own is live: whatever it holds, only that drag's payload
// leads to a source, and nothing else is ever called through.

namespace {

// The live drag's source: a list without widget, so no font is ever loaded.
class SourceList : public QObject, public IVoiceList {
public:
    SourceList() : IVoiceList(nullptr, 2) {}
    void clearSelection() override {}
    void getSelectedRange(int& first, int& last) override
    {
        first = firstVoice;
        last = lastVoice;
    }
    VVoiceItem* begin() override { return nullptr; }
    VVoiceItem* next() override { return nullptr; }
    QObject* listObject() override { return this; }
};

struct Harness {
    Harness()
    {
        static int argc = 1;
        static char name[] = "vorn_fuzz_voice_drag";
        static char* argv[] = {name, nullptr};
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = new QCoreApplication(argc, argv);
        source = new SourceList;
        source->firstVoice = 3;
        source->lastVoice = 5;
        const uint64_t ticket = VoiceDragTickets::issue(source);
        live = QVoiceDrag(nullptr, nullptr, 2, 3, 5, nullptr, ticket).data(QString::fromLatin1(QVoiceDrag::kMimeType));
    }
    QCoreApplication* app;
    SourceList* source;
    QByteArray live;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    silenceLogging();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Harness harness;
    QMimeData mime;
    mime.setData(QString::fromLatin1(QVoiceDrag::kMimeType),
                 QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    const TVoiceDragInfo info = QVoiceDrag::fromDropEvent(&mime);
    const TVoiceDragSource source = resolve(info);
    if (source.list
        && (source.list != harness.source
            || mime.data(QString::fromLatin1(QVoiceDrag::kMimeType)).mid(4) != harness.live.mid(4)))
        std::abort();
    return 0;
}
