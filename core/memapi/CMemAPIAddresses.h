#pragma once

#include "core/console_global.h"
#include "memapi/IMemAPI.h"

class QObject;
class QString;
class TalvoIMemAPI;

// Named addresses: parsing against the symbolic tables and binding value
// proxies to a window's server channel.
class CONSOLE_EXPORT CMemAPIAddresses {
public:
    // The walk modes of assignServerChannel.
    enum EActionMode { kBlock = 0, kAssign = 1, kUnblockAndRefresh = 2 };

    explicit CMemAPIAddresses(TalvoIMemAPI& api) : m_api(api) {}
    CMemAPIAddresses(const CMemAPIAddresses&) = delete;
    CMemAPIAddresses& operator=(const CMemAPIAddresses&) = delete;

    HRESULT parse(IMemAPI::TCompleteAddress& out, const QString* namedAddress) const;
    HRESULT assignServerChannel(TMemProxy* proxy, int channel) const;
    HRESULT assignServer(QObject* root, int channel) const;
    // One walk of assignServer over root's tree, children first.
    void assignServerChannel(QObject* root, int channel, EActionMode mode) const;
    HRESULT translateSymbolicNames(IMemAPI::TSymbolQuery* query) const;

private:
    TalvoIMemAPI& m_api;
};
