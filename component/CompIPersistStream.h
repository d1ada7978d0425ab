#pragma once

#include "component/TCompSubObject.h"
#include "platform/zix/IPersistStream.h"

#include <QMutex>

class CompIMPInitialise;

// The component's state inside the host's project. The memory interface
// writes and reads its own format; only when it leaves the stream to the
// component is the state framed here, as a length and the data stream.
class CompIPersistStream final : public TCompSubObject<IPersistStream> {
public:
    CompIPersistStream(IUnknown* outer, const TComHead* outerHead);
    ~CompIPersistStream() override;

    HRESULT GetClassID(V_GUID* out) override;
    HRESULT IsDirty() override;
    HRESULT Load(IStream* stream) override;
    HRESULT Save(IStream* stream, bool clearDirty) override;
    HRESULT GetSizeMax(ULARGE_INTEGER* out) override;

    // Loads the state a host handed over before the memory interface
    // existed; the component calls it once MPConnect has made the interface.
    void loadPending();

private:
    CompIMPInitialise* component() const;
    HRESULT loadFramed(IStream* stream);
    HRESULT saveFramed(IStream* stream, bool clearDirty);
    void keepPending(IStream* stream);

    IUnknown* const m_outer;
    QMutex m_pendingLock;
    // Held with a reference until loaded or the component goes.
    IStream* m_pending = nullptr;
};
