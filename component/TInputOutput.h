#pragma once

#include "component/genericeditor_global.h"
#include "transport/IMIDIPortAccessor.h"
#include "transport/TMIDIProxyInOut.h"
#include "transport/TMIDITransport.h"

#include <QMap>
#include <QObject>
#include <QUuid>

#include <atomic>
#include <cstdint>

class CompIMPInitialise;
class IMemAPI;
class IMPAsyncOutput;
class IMPPortConnectionService;
class IMPPortListService;
struct tagMPEVENT;

// The bridge between one port proxy of the memory interface and the host's
// ports: bytes written by the memory interface leave as host events, host
// events on the selected input come back as bytes, and the host's port
// lists answer the port directory.
class GENERICEDITOR_EXPORT TInputOutput : public QObject, public TMIDIProxyInOut, public IMIDIPortAccessor {
public:
    struct TIOPORTINFO {
        int portNumber = 0; // 0: the selected port is not listed, or none is selected
        QUuid portId;
        int registered = 0;
    };

    static constexpr int kRows = 2; // 0 inputs, 1 outputs
    // Longer system-exclusive events are not the device's: they are dropped.
    static constexpr int kMaxSysExLength = 64 * 1024;

    TInputOutput(CompIMPInitialise* owner, IMPAsyncOutput* output, int index);
    ~TInputOutput() override;

    void connect(IMemAPI& memApi);

    // TMIDIProxyInOut
    int read(int length, const void* data, bool sysex, bool channel) override;
    int write(int length, const void* data) override;
    QUuid portIdentity(int row) const override;
    int selectPorts(const QUuid* ids, int index) override;
    void setReceiveChannelMessages(bool on) override { m_receiveChannelMessages = on; }
    bool receiveChannelMessages() const override { return m_receiveChannelMessages; }

    // IMIDIPortAccessor
    void Release() override;
    QUuid portIdentity(const QString& label, bool output) override;
    QString portName(const QUuid& id) override;
    int numberOfPlugs(bool output) override;
    const QMap<QUuid, QString> plugs(bool output) override;

    void updatePortInformation();
    void selectPort(const QUuid& id, int row, int index);
    void releasePort(TIOPORTINFO& record, int row, int index);
    bool referPort(const QUuid& id, int row, unsigned long* portNumber) const;
    const TIOPORTINFO& selected(int row) const { return m_selected[row]; }
    int inputPortNumber() const { return m_selected[0].portNumber; }

    // A heap UTF-16 copy of table[i] for the host, or null.
    static unsigned short* select_port_helper(const char* const* table, int i);
    // The name suffix the host shows for a proxy's ports.
    static const char* const kSuffixTable[4];

    // Channel messages: the event type of a status byte, 0 for none, and
    // the message length of a type bit, 0 for none.
    static uint32_t channelType(unsigned char status);
    static int channelLength(uint32_t type, unsigned char* status);

    // The next sequence number of a sent event, process-wide.
    static uint64_t nextSequence();

private:
    void clearRow(int row);
    bool fillChannelEvent(tagMPEVENT& event, int length, const unsigned char* bytes) const;

    IMPAsyncOutput* m_output;
    IMPPortListService* m_portList = nullptr;
    IMPPortConnectionService* m_portConnection = nullptr;
    IMemAPI* m_memAPI = nullptr;
    CompIMPInitialise* m_owner;
    TMIDIPortList m_ports[kRows] = {{0, nullptr}, {0, nullptr}};
    TIOPORTINFO m_selected[kRows];
    int m_index;
    bool m_receiveChannelMessages = false;
    QMap<QUuid, QString> m_plugs[kRows];
};
