#pragma once

#include "host/kit/CConnectionPoint.h"
#include "host/kit/kit_global.h"
#include "platform/zix/IConnectionPointContainer.h"
#include "platform/zix/IMPPortConnectionService.h"
#include "platform/zix/IMPPortListService.h"

#include <atomic>
#include <memory>

class CPortTable;
class CRegistrationTable;

// The host object a client gets on MPConnect: the connection point for its
// notification sink, the port list and the port registrations. It answers
// no client information. Count 1 after construction; deleted at 0.
class KIT_EXPORT CHostObject final : public IConnectionPointContainer,
                                     public IMPPortListService,
                                     public IMPPortConnectionService {
public:
    CHostObject(std::shared_ptr<CPortTable> ports, std::shared_ptr<CRegistrationTable> registrations);

    HRESULT QueryInterface(REFIID iid, LPVOID* ppv) override;
    ULONG AddRef() override;
    ULONG Release() override;

    HRESULT FindConnectionPoint(REFIID iid, IConnectionPoint** point) override;
    HRESULT MPGetPorts(bool output, TMIDIPortList* table) override;
    HRESULT MPRegisterPort(int32_t mode, const QUuid* port, unsigned short* nameSuffix, const V_GUID* component,
                           IMPInitialise* client, int32_t group) override;

    // Tells every advised sink that the ports changed, in the calling thread.
    void notifyPortsChanged();
    CConnectionPoint& connectionPoint() { return m_point; }
    // The identity of the object, as a client receives it.
    IUnknown* unknown() { return static_cast<IConnectionPointContainer*>(this); }

private:
    ~CHostObject();

    std::atomic<ULONG> m_count{1};
    std::shared_ptr<CPortTable> m_ports;
    std::shared_ptr<CRegistrationTable> m_registrations;
    CConnectionPoint m_point;
};
