/*
 * Holds a list of ports fetched once at construction and frees it at the end. A proxy that is no
 * port accessor leaves the list empty.
 */
#include "addons/dialogs/HostPortList.h"

#include "transport/IMIDIPortAccessor.h"
#include "transport/TMIDIProxyInOut.h"

#include <cstdlib>

HostPortList::HostPortList(TMIDIProxyInOut* proxy, bool output)
{
    if (auto* accessor = dynamic_cast<IMIDIPortAccessor*>(proxy))
        TMIDITransport::MIDIPorts(accessor, output, &m_list);
}

HostPortList::~HostPortList()
{
    // The names go first, since they are reached through the array.
    for (int index = 0; index < count(); ++index)
        std::free(m_list.entries[index].name);
    std::free(m_list.entries);
}

int HostPortList::count() const
{
    return m_list.entries ? m_list.count : 0;
}

QUuid HostPortList::id(int index) const
{
    // The index must lie between 0 and count() - 1.
    return m_list.entries[index].id;
}

QString HostPortList::name(int index) const
{
    const unsigned short* text = m_list.entries[index].name;
    return text ? QString::fromUtf16(reinterpret_cast<const char16_t*>(text)) : QString();
}
