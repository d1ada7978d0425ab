#include "fuzz/support/SilentLogging.h"
#include "transport/TPortlessTransport.h"

#include <QByteArray>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <thread>

// Feeds the input to the transport's read and assembly as a run of packets:
// the first byte separates the packets, bit 0 of the second chooses piece
// mode. Every message the observer gets must be well formed.

namespace {

// Checks each assembled message and lets the input wait for its closing mark.
class Observer : public TMIDIReaderRefConInterface {
public:
    int read(int length, const void* data, bool, bool) override
    {
        if (length <= 0 || !data)
            std::abort();
        const QByteArray bytes(static_cast<const char*>(data), length);
        std::lock_guard<std::mutex> lock(m_lock);
        if (std::this_thread::get_id() != m_inputThread && !isWholeSysex(bytes))
            std::abort();
        if (bytes == m_mark)
            m_marked = true;
        m_changed.notify_all();
        return length;
    }

    // Called before an input is fed, once every message of the one before
    // has arrived.
    void begin(bool pieceMode, const QByteArray& mark)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_pieceMode = pieceMode;
        m_mark = mark;
        m_marked = false;
    }

    bool waitForMark()
    {
        std::unique_lock<std::mutex> lock(m_lock);
        return m_changed.wait_for(lock, std::chrono::milliseconds(100), [this] { return m_marked; });
    }

private:
    // Outside piece mode any piece may open a message; in it only F0 does.
    bool isWholeSysex(const QByteArray& bytes) const
    {
        return bytes.size() <= TMIDITransport::kMaxMessageSize && quint8(bytes.back()) == 0xF7
               && (!m_pieceMode || quint8(bytes.front()) == 0xF0);
    }

    const std::thread::id m_inputThread = std::this_thread::get_id();
    std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_pieceMode = true;
    QByteArray m_mark;
    bool m_marked = false;
};

struct Rig {
    Rig()
    {
        transport.registerMIDIobserver(&observer);
        transport.startPusherThread();
    }

    Observer observer;
    TPortlessTransport transport; // only read() is under test
};

Rig& rig()
{
    static Rig instance;
    return instance;
}

// A message of its own for each input, so a mark from an earlier one never
// ends the wait.
QByteArray nextMark()
{
    static quint32 counter = 0;
    ++counter;
    QByteArray mark("\xF0\x7D", 2);
    for (int shift = 21; shift >= 0; shift -= 7)
        mark.append(char((counter >> shift) & 0x7F));
    mark.append(char(0xF7));
    return mark;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    silenceLogging();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const char separator = char(data[0]);
    const bool pieceMode = data[1] & 1;
    const QByteArray input(reinterpret_cast<const char*>(data + 2), qsizetype(size - 2));
    Rig& r = rig();
    const QByteArray mark = nextMark();
    r.observer.begin(pieceMode, mark);
    for (const QByteArray& packet : input.split(separator)) {
        if (!packet.isEmpty())
            r.transport.read(int(packet.size()), packet.constData(), pieceMode, false);
    }
    // The mark closes whatever the input left open; a full delivery ring may
    // drop it, so it goes again until it arrives.
    do
        r.transport.read(int(mark.size()), mark.constData(), true, false);
    while (!r.observer.waitForMark());
    return 0;
}
