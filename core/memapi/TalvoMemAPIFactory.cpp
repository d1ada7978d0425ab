/*
 * Hands out one reference-counted factory, kept in g_factory under g_factoryMutex, whose
 * QueryInterface creates a new TalvoIMemAPI for each matching query. MemAPI_Factory is the C entry
 * point, and each call to it takes a reference that the caller gives back through Release.
 */
#include "core/memapi/TalvoMemAPIFactory.h"

#include "core/memapi/TalvoIMemAPI.h"
#include "utilities/SystemUtilities.h"

#include <QMutex>
#include <QMutexLocker>

#include <memory>

namespace {

QMutex g_factoryMutex;
TalvoMemAPIFactory* g_factory = nullptr;

} // namespace

TalvoMemAPIFactory* TalvoMemAPIFactory::instance()
{
    QMutexLocker locker(&g_factoryMutex);
    if (g_factory)
        g_factory->AddRef();
    else
        g_factory = new TalvoMemAPIFactory;
    return g_factory;
}

TalvoMemAPIFactory::~TalvoMemAPIFactory()
{
    QMutexLocker locker(&g_factoryMutex);
    if (g_factory == this)
        g_factory = nullptr;
}

HRESULT TalvoMemAPIFactory::QueryInterface(REFIID iid, LPVOID* out)
{
    if (!out)
        return E_NOINTERFACE;
    *out = nullptr;
    if (!(iid == IMemAPIUUIDBytes))
        return E_NOINTERFACE;
    *out = static_cast<IMemAPI*>(TalvoIMemAPI::Create());
    return S_OK;
}

ULONG TalvoMemAPIFactory::AddRef()
{
    // InterlockedExchangeAdd returns the old value, hence the added 1.
    return static_cast<ULONG>(InterlockedExchangeAdd(&m_refCount, 1) + 1);
}

ULONG TalvoMemAPIFactory::Release()
{
    const int32_t count = InterlockedExchangeAdd(&m_refCount, -1) - 1;
    // Deletion happens inside this block, so the return below uses the local count, not the
    // member.
    if (count == 0) {
        std::unique_ptr<TalvoMemAPIFactory> self(this);
    }
    return static_cast<ULONG>(count);
}

extern "C" IUnknown* MemAPI_Factory()
{
    return TalvoMemAPIFactory::instance();
}
