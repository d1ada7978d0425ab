/*
 * Saves and loads the document through the host's stream. Both directions offer the stream to the
 * memory interface first, and only E_NOTIMPL leads to the length-prefixed form made here; other
 * results reach the host unchanged. A stream that arrives before the interface exists is parked,
 * at most one at a time, under m_pendingLock, and loadPending later sends it through Load again.
 */
#include "component/CompIPersistStream.h"

#include "component/CompIMPInitialise.h"
#include "core/memapi/TalvoIMemAPI.h"
#include "memapi/IMemAPI.h"
#include "platform/zix/IStream.h"
#include "platform/zix/MPTypes.h"

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>
#include <QMutexLocker>

#include <utility>

CompIPersistStream::CompIPersistStream(IUnknown* outer, const TComHead* outerHead)
    : TCompSubObject(outer, outerHead, IPersistStreamUUIDBytes), m_outer(outer)
{
}

CompIPersistStream::~CompIPersistStream()
{
    if (m_pending)
        m_pending->Release();
}

// Null when the outer object is not the editor component. Save and Load check this before they
// call saveFramed, loadFramed or keepPending, which use the result unchecked.
CompIMPInitialise* CompIPersistStream::component() const
{
    return dynamic_cast<CompIMPInitialise*>(m_outer);
}

HRESULT CompIPersistStream::GetClassID(V_GUID* out)
{
    if (!component() || !out)
        return E_FAIL;
    *out = CompIMPInitialise::guid;
    return S_OK;
}

HRESULT CompIPersistStream::IsDirty()
{
    const CompIMPInitialise* owner = component();
    return owner && owner->documentDirty() ? S_OK : E_FAIL;
}

HRESULT CompIPersistStream::GetSizeMax(ULARGE_INTEGER* out)
{
    if (!out)
        return E_FAIL;
    out->value = kMaxEditorState;
    return S_OK;
}

HRESULT CompIPersistStream::Save(IStream* stream, bool clearDirty)
{
    CompIMPInitialise* owner = component();
    if (!owner || !stream || !owner->server())
        return E_FAIL;
    IMemAPI* memApi = owner->memApi();
    if (!memApi)
        return E_FAIL;
    const HRESULT result = memApi->MAPI_saveIStream(stream);
    // The framed form starts wherever the stream stands now, so the interface must answer
    // E_NOTIMPL before it has written anything.
    return result == E_NOTIMPL ? saveFramed(stream, clearDirty) : result;
}

// The state is serialised before anything reaches the host's stream, and the
// document counts as saved only when every byte was taken.
HRESULT CompIPersistStream::saveFramed(IStream* stream, bool clearDirty)
{
    CompIMPInitialise* owner = component();
    QByteArray payload;
    {
        QDataStream data(&payload, QIODevice::WriteOnly);
        // Fixes the encoding independently of the Qt in use. loadFramed sets the same version;
        // changing one side alone makes stored projects unreadable.
        data.setVersion(QDataStream::Qt_3_3);
        const HRESULT result = owner->memApi()->MAPI_saveViaStream(data);
        if (result != S_OK)
            return result;
    }
    // The same limit GetSizeMax tells the host; a payload of exactly that size still passes.
    // Checked before the length is written, so a refused state leaves the stream untouched.
    if (uint32_t(payload.size()) > kMaxEditorState)
        return E_FAIL;
    HRESULT result = write_int4(stream, uint32_t(payload.size()));
    if (result == S_OK)
        result = write_all(stream, payload.constData(), ULONG(payload.size()));
    if (result == S_OK && clearDirty)
        owner->setDocumentDirty(false);
    return result;
}

HRESULT CompIPersistStream::Load(IStream* stream)
{
    CompIMPInitialise* owner = component();
    if (!owner || !stream || !owner->server())
        return E_FAIL;
    IMemAPI* memApi = owner->memApi();
    if (!memApi) {
        keepPending(stream);
        // S_OK here only means the stream was accepted. If loading it fails later, the host is not
        // told and only the log shows it.
        return S_OK;
    }
    const HRESULT result = memApi->MAPI_loadIStream(stream);
    return result == E_NOTIMPL ? loadFramed(stream) : result;
}

HRESULT CompIPersistStream::loadFramed(IStream* stream)
{
    QByteArray payload;
    // A failed read ends here, before the memory interface has seen any data.
    if (const HRESULT result = read_counted(stream, payload); result != S_OK)
        return result;
    QDataStream data(payload);
    data.setVersion(QDataStream::Qt_3_3);
    return component()->memApi()->MAPI_loadViaStream(data);
}

// A host loads its project before it connects: the stream is kept until the
// memory interface exists. Should the interface have come while the stream
// was being kept, it is loaded at once.
void CompIPersistStream::keepPending(IStream* stream)
{
    // Taken before the old reference is dropped, so handing over the same stream twice cannot free
    // it in between.
    stream->AddRef();
    {
        const QMutexLocker locker(&m_pendingLock);
        if (m_pending)
            m_pending->Release();
        m_pending = stream;
    }
    // Must follow the storing: checked earlier, an interface made in between could have had its
    // loadPending call already, and the stream would stay parked.
    if (component()->memApi())
        loadPending();
}

void CompIPersistStream::loadPending()
{
    IStream* stream = nullptr;
    {
        const QMutexLocker locker(&m_pendingLock);
        // Taking the pointer out under the lock lets only one caller load it. The lock is released
        // before Load, since Load may reach keepPending, which locks the same non-recursive mutex.
        stream = std::exchange(m_pending, nullptr);
    }
    if (!stream)
        return;
    const HRESULT result = Load(stream);
    if (FAILED(result))
        qCWarning(componentLog) << "The editor state the host handed over before connecting was not loaded:" << Qt::hex
                                << uint32_t(result);
    // Gives back only the reference keepPending took; if Load parked the stream again, that holds
    // one of its own.
    stream->Release();
}
