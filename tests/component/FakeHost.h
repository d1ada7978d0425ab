#pragma once

#include "platform/zix/IMPAsyncOutput.h"
#include "platform/zix/IMPPortConnectionService.h"
#include "platform/zix/IMPPortListService.h"
#include "platform/zix/MPTypes.h"

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QString>
#include <QUuid>

#include <atomic>

// A host for the component's tests: editable port lists, a log of port
// registrations and of sent events (copied during the call, as a host must).
// It offers no connection point, so the component's advise fails quietly.
class FakeHost final : public IMPPortListService, public IMPPortConnectionService, public IMPAsyncOutput {
public:
    struct Port {
        int number;
        QUuid id;
        QString name;
    };
    struct Registration {
        int mode;
        QUuid port;
        QString suffix;
        int group;
    };
    struct Sent {
        tagMPEVENT event;
        QByteArray sysex; // the bytes a system-exclusive event pointed at
    };

    HRESULT QueryInterface(REFIID iid, LPVOID* out) override;
    ULONG AddRef() override { return ++m_count; }
    ULONG Release() override;
    HRESULT MPGetPorts(bool output, TMIDIPortList* table) override;
    HRESULT MPRegisterPort(int32_t mode, const QUuid* port, unsigned short* suffix, const V_GUID*, IMPInitialise*,
                           int32_t group) override;
    HRESULT MPSendEvents(const tagMPEVENT* events, ULONG count) override;

    IUnknown* unknown() { return static_cast<IMPPortListService*>(this); }
    void setPorts(bool output, const QList<Port>& ports);
    void setRegisterAnswer(HRESULT answer) { m_registerAnswer = answer; }
    QList<Registration> registrations() const;
    QList<Sent> sent() const;
    void clearLogs();

private:
    ~FakeHost() = default;

    std::atomic<ULONG> m_count{1};
    mutable QMutex m_lock;
    QList<Port> m_ports[2];
    QList<Registration> m_registrations;
    QList<Sent> m_sent;
    HRESULT m_registerAnswer = S_OK;
};
