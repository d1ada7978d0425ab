#pragma once

#include "transport/IMIDIPortAccessor.h"
#include "transport/TMIDIReaderRefConInterface.h"
#include "transport/transport_global.h"

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QRecursiveMutex>
#include <QUuid>

#include <atomic>
#include <memory>

class TMIDIEventPushThread;

// One complete system-exclusive message, F0 to F7.
using TMIDIEvent = QByteArray;

struct TMIDIPortEntry {
    int portNumber;
    QUuid id;
    unsigned short* name;
};

// Entries and each name are malloc blocks: the holder frees each name, then
// the array, with free().
struct TMIDIPortList {
    int count;
    TMIDIPortEntry* entries;
};

// The platform-independent half of a MIDI port pair. Channel and real-time
// messages reach the observers at once in the platform's input thread;
// system-exclusive messages are assembled and delivered whole by a
// time-critical thread, so the input thread never waits on an observer.
class TRANSPORT_EXPORT TMIDITransport : public QObject, public TMIDIReaderRefConInterface {
public:
    // Far above the longest message the description set forms: an open
    // message that grows past it has lost its F7.
    static constexpr int kMaxMessageSize = 64 * 1024;

    explicit TMIDITransport(IMIDIPortAccessor* accessor);
    ~TMIDITransport() override;

    // Fills a TMIDIPortList whose entries are still null, sorted by entry text.
    static void MIDIPorts(IMIDIPortAccessor* accessor, bool output, void* list);

    virtual int numberOfInputs() const = 0;
    virtual int numberOfOutputs() const = 0;
    virtual QUuid getInpPortDescriptor(int port) const = 0;
    virtual QUuid getOutPortDescriptor(int port) const = 0;
    virtual int openInput(int port) = 0;
    virtual int closeInput() = 0;
    virtual int openOutput(int port) = 0;
    virtual int closeOutput() = 0;
    virtual bool outputData(int length, const void* data) = 0;
    int read(int length, const void* data, bool pieceMode, bool channel) override;

    // References are taken and dropped in the owner's thread only.
    int AddRef();
    int Release();

    // Observers must be registered before input opens and outlive the transport.
    void registerMIDIobserver(TMIDIReaderRefConInterface* observer);
    void doEvent(TMIDIEvent& message);
    void startPusherThread();
    void stopPusherThread();

    int getInpDescriptorPort(const QUuid& id) const;
    int getOutDescriptorPort(const QUuid& id) const;
    QString friendlyName(const QUuid& id) const;
    int midi_msg_length(unsigned char status) const;

protected:
    IMIDIPortAccessor* m_accessor;

private:
    QList<TMIDIReaderRefConInterface*> observers() const;
    int descriptorPort(const QUuid& id, bool output) const;
    // Hands bytes to every observer in the calling thread; false when the
    // closing flag stopped the walk.
    bool passOn(const unsigned char* bytes, int count);
    void openMessage();
    void assemble(const unsigned char* bytes, int count);
    void queue(std::unique_ptr<TMIDIEvent> message);

    int m_refCount = 1;
    // Set by the owner's last Release while the input thread may be in read().
    std::atomic<int> m_closing{0};
    // Each walk takes its own copy of the shared list, so the input thread
    // and the delivery thread never disturb each other.
    QList<TMIDIReaderRefConInterface*> m_observers;
    mutable QMutex m_observerLock;
    // The message being assembled; after an overlong one, data bytes are
    // ignored up to the next F0. Both belong to read(), under m_mutex.
    std::unique_ptr<TMIDIEvent> m_pending;
    bool m_skipToNextStart = false;
    std::unique_ptr<TMIDIEventPushThread> m_pusher;
    QRecursiveMutex m_mutex;
};
