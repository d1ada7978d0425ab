#pragma once

#include "transport/TMIDITransport.h"

#include <QString>
#include <QUuid>

class TMIDIProxyInOut;

// The host's ports of one direction as the transport lists them over a
// device proxy that is also a port directory; empty for any other proxy.
// The list's names and array are the transport's malloc blocks, freed here.
class HostPortList {
public:
    HostPortList(TMIDIProxyInOut* proxy, bool output);
    ~HostPortList();
    HostPortList(const HostPortList&) = delete;
    HostPortList& operator=(const HostPortList&) = delete;

    int count() const;
    QUuid id(int index) const;
    // The name exactly as the host gives it.
    QString name(int index) const;

private:
    TMIDIPortList m_list{0, nullptr};
};
