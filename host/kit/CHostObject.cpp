/*
 * Answers a client's interface queries with the host's services and forwards the calls: port lists
 * to the port table, registrations to the registration table, and notifications to the embedded
 * connection point. One atomic count covers the object and that point, so a reference to either
 * keeps both alive.
 */
#include "host/kit/CHostObject.h"

#include "host/kit/CPortTable.h"
#include "host/kit/CRegistrationTable.h"
#include "platform/zix/IMPNotificationSink.h"
#include "platform/zix/MPTypes.h"

#include <cstdlib>

CHostObject::CHostObject(std::shared_ptr<CPortTable> ports, std::shared_ptr<CRegistrationTable> registrations)
    : m_ports(std::move(ports)), m_registrations(std::move(registrations)), m_point(*unknown())
{
}

CHostObject::~CHostObject() = default;

HRESULT CHostObject::QueryInterface(REFIID iid, LPVOID* ppv)
{
    if (!ppv)
        return E_INVALIDARG;
    *ppv = nullptr;
    // Both ids get the same pointer, since COM identity needs one fixed IUnknown; with three
    // interface bases, a direct conversion would be ambiguous.
    if (iid == IUnknownUUIDBytes || iid == IConnectionPointContainerUUIDBytes)
        *ppv = unknown();
    else if (iid == IMPPortListServiceUUIDBytes)
        *ppv = static_cast<IMPPortListService*>(this);
    else if (iid == IMPPortConnectionServiceUUIDBytes)
        *ppv = static_cast<IMPPortConnectionService*>(this);
    else
        return E_NOINTERFACE;
    AddRef();
    return S_OK;
}

ULONG CHostObject::AddRef()
{
    return ++m_count;
}

ULONG CHostObject::Release()
{
    // The count is kept in a local because m_count no longer exists after the delete.
    const ULONG count = --m_count;
    if (count == 0)
        delete this;
    return count;
}

HRESULT CHostObject::FindConnectionPoint(REFIID iid, IConnectionPoint** point)
{
    if (!point)
        return E_INVALIDARG;
    *point = nullptr;
    if (!(iid == IMPNotificationSinkUUIDBytes))
        return E_NOINTERFACE;
    // This raises the host object's own count, as the point forwards AddRef to its container.
    m_point.AddRef();
    *point = &m_point;
    return S_OK;
}

HRESULT CHostObject::MPGetPorts(bool output, TMIDIPortList* table)
{
    return m_ports->fill(output, table);
}

HRESULT CHostObject::MPRegisterPort(int32_t mode, const QUuid* port, unsigned short* nameSuffix,
                                    const V_GUID* component, IMPInitialise* client, int32_t group)
{
    // The suffix is the host's to free, whatever the answer.
    const QString suffix = nameSuffix ? QString::fromUtf16(reinterpret_cast<const char16_t*>(nameSuffix)) : QString();
    // The QString holds its own copy by now. Freeing before the argument check means that a
    // refused call does not leak the suffix.
    std::free(nameSuffix);
    if (!port || !component)
        return E_INVALIDARG;
    const std::optional<CHostPort> listed = m_ports->byId(*port);
    // A port that is not listed is still passed on, as not listed and not an output; the
    // registration table gives the answer.
    return m_registrations->registerPort(
        mode, *port, listed.has_value(), listed && listed->output, suffix, *component, client, group);
}

void CHostObject::notifyPortsChanged()
{
    tagMPMSG message;
    message.id = kMPPortsChangedMessage;
    m_point.notify(message);
}
