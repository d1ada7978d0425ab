#include "component/EditorIPrefsQuery.h"
#include "core/control/CPrmCtrl.h"
#include "core/control/CSynthMemory.h"
#include "core/memapi/TalvoIMemAPI.h"
#include "core/memapi/TalvoIMemAPIQObject.h"
#include "core/memapi/TalvoIMemAPITestAccess.h"
#include "core/voicememory/CDizMem.h"
#include "core/voicememory/CLibraryFile.h"
#include "fuzz/support/SilentLogging.h"
#include "platform/zix/IStream.h"

#include <QByteArray>
#include <QHashFunctions>
#include <QStandardPaths>
#include <QtEndian>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

// The editor state as the host's project hands it over. With an odd first
// byte the rest is framed as the current layout (signature and its true
// length), so the payload is what varies; otherwise the input is the whole
// stream, of either layout. A load answers success, success in part
// (damaged preferences) or failure, and the edit buffer holds a voice. A
// failed load leaves the library as it was; one in part forgets the
// library's file and counts the edit and the project as unsaved, and takes
// a library only from an input that holds a whole library image.

namespace {

class MemoryStream : public IStream {
public:
    explicit MemoryStream(const QByteArray& bytes) : m_bytes(bytes) {}
    HRESULT QueryInterface(REFIID, LPVOID* out) override
    {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }
    HRESULT Read(void* buffer, ULONG count, ULONG* done) override
    {
        const auto length = std::min<qsizetype>(count, m_bytes.size() - m_position);
        std::memcpy(buffer, m_bytes.constData() + m_position, size_t(length));
        m_position += length;
        *done = ULONG(length);
        return S_OK;
    }
    HRESULT Write(const void*, ULONG, ULONG*) override { return E_FAIL; }

private:
    QByteArray m_bytes;
    qsizetype m_position = 0;
};

struct State {
    State() : api(TalvoIMemAPITestAccess::Create(QStringLiteral(VORN_DESCRIPTION_FOLDER))), prefs(nullptr)
    {
        if (!api->memory() || api->MAPI_associate(nullptr, &prefs, 0, nullptr) != S_OK)
            std::abort();
        librarySize = CLibraryFile(api->memory()->GetLibraryPrmCtrl(), QString()).GetFileSize();
    }
    TalvoIMemAPI* api;
    EditorIPrefsQuery prefs;
    qsizetype librarySize = 0;
};

State& state()
{
    static State* s = [] {
        QStandardPaths::setTestModeEnabled(true);
        return new State;
    }();
    return *s;
}

// The edit buffer holds a voice of some type, however the state sized it.
bool editBufferHoldsAVoice(CPrmCtrl& hub)
{
    QByteArray buffer;
    hub.GetDizMem().cacheEditBuffer(&buffer, false);
    const CDizMem& memory = hub.GetDizMem();
    for (int c = 0; c < memory.GetCategoryCount(); ++c) {
        if (memory.GetCategory(c)->voiceSize == buffer.size())
            return true;
    }
    return false;
}

size_t libraryDigest(CPrmCtrl& hub)
{
    size_t digest = 0;
    const CDizMem& memory = hub.GetDizMem();
    for (int c = 0; c < memory.GetCategoryCount(); ++c) {
        const VCEMEM_INFO* category = memory.GetCategory(c);
        // A bank that holds no voices has empty slots.
        for (const unsigned char* voice : category->voices)
            digest = qHashMulti(digest, voice ? QByteArrayView(voice, category->voiceSize) : QByteArrayView());
    }
    return digest;
}

bool keptWhatALoadInPartMust(TalvoIMemAPI& api, bool libraryChanged, qsizetype inputSize, qsizetype librarySize)
{
    const TalvoIMemAPIQObject& document = *api.qself();
    return document.getCurrentFileName().isEmpty() && !document.isVoiceLibraryDirty() && document.isEditBufferDirty()
           && document.m_dirty == 1 && (!libraryChanged || inputSize >= librarySize);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    silenceLogging();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    State& s = state();
    CPrmCtrl& hub = *s.api->memory()->GetLibraryPrmCtrl();
    const size_t library = libraryDigest(hub);
    QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    if (size > 0 && (data[0] & 1)) {
        const QByteArray payload = input.mid(1);
        QByteArray length(4, '\0');
        qToBigEndian(uint32_t(payload.size()), length.data());
        input = QByteArrayLiteral("KVTS5800") + length + payload;
    }
    MemoryStream stream(input);
    const HRESULT result = s.api->MAPI_loadIStream(&stream);
    if ((result != S_OK && result != S_FALSE && result != E_FAIL) || !editBufferHoldsAVoice(hub))
        std::abort();
    const bool libraryChanged = libraryDigest(hub) != library;
    if (result == E_FAIL && libraryChanged)
        std::abort();
    if (result == S_FALSE && !keptWhatALoadInPartMust(*s.api, libraryChanged, input.size(), s.librarySize))
        std::abort();
    return 0;
}
