#pragma once

#include "host/device/CDeviceEngine.h"
#include "host/device/CDeviceFault.h"
#include "host/device/CDeviceMap.h"
#include "host/device/CDeviceMemory.h"
#include "host/device/device_global.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

// One message in or out of the device, with the device's verdict on it.
struct DeviceLogEntry {
    enum Direction { In, Out };
    Direction direction = In;
    QByteArray bytes;
    DeviceVerdict verdict;
};

struct DeviceCounters {
    int received = 0;
    int accepted = 0;
    int ignored = 0;
    int rejected = 0;
    int replies = 0;
    int faults = 0;
};

// The simulated TALVO-VORN: its protocol engine on a thread of its own.
// Messages handed to receive() queue for the device thread, which takes
// them, answers through the reply sink and never inside the caller's
// receive(). With pacing on, both directions run at MIDI wire speed
// (31,250 baud: 3125 bytes a second), and what the wire has not yet carried
// waits in a bounded input buffer: an overflow is a reject.
class DEVICE_EXPORT CSimulatedDevice {
public:
    using Clock = std::chrono::steady_clock;
    using Sink = std::function<void(const QByteArray&)>;
    using LogObserver = std::function<void(const DeviceLogEntry&)>;

    static constexpr int kMicrosecondsPerByte = 320; // ten bits at 31,250 baud
    // A burst beyond this, faster than the wire carries it, is refused.
    static constexpr int kDefaultInputBuffer = 1024;
    static constexpr std::chrono::microseconds wireTime(int bytes)
    {
        return std::chrono::microseconds(qint64(bytes) * kMicrosecondsPerByte);
    }

    // Null, with the reason in *error, when the map cannot be read.
    static std::unique_ptr<CSimulatedDevice> create(const QString& mapPath, QString* error = nullptr);
    explicit CSimulatedDevice(const CDeviceMap& map);
    ~CSimulatedDevice();

    void start();
    void stop();

    // Any thread: queues one complete message.
    void receive(const QByteArray& message);
    // Set before start(): called in the device thread, one reply at a time.
    void setReplySink(Sink sink);
    // Called under the device's lock, in the thread that logs: it must not
    // call back into the device.
    void setLogObserver(LogObserver observer);

    void setDeviceNumber(int number);
    void setPacing(bool on);
    void setInputBufferSize(int bytes);
    void setReplyDelay(std::chrono::milliseconds delay);
    void setSilent(bool on);
    void injectFault(const CDeviceFault& fault);
    // While held the device takes nothing from its input buffer.
    void setHeld(bool held);

    // Waits until every message received so far is handled and every reply is
    // out, or the limit passes; answers whether it got there.
    bool waitIdle(std::chrono::milliseconds limit = std::chrono::seconds(30));
    // Waits until at least `count` messages have been received.
    bool waitReceived(int count, std::chrono::milliseconds limit = std::chrono::seconds(30));

    // Observation, by the device's own addressing.
    const CDeviceMap& map() const { return m_map; }
    QByteArray voice(int category, int voice) const;
    QByteArray block(int category, int voice, const QString& blockName) const;
    QByteArray editBuffer(int templateNumber) const;
    QByteArray multi() const;
    int currentKind() const;
    void setCurrentKind(int templateNumber);
    bool setVoice(int category, int voice, const QByteArray& record);
    void setPartBank(int part, int msb, int lsb);
    QList<DeviceLogEntry> messageLog() const;
    QList<DeviceLogEntry> rejectLog() const;
    DeviceCounters counters() const;

private:
    struct Pending {
        QByteArray bytes;
        Clock::time_point due;
    };

    void run();
    void handle(const QByteArray& message, Clock::time_point now);
    void schedule(std::vector<DeviceReply>& replies, Clock::time_point now);
    void record(const DeviceLogEntry& entry);
    bool busy() const;

    CDeviceMap m_map;
    CDeviceMemory m_memory;
    CDeviceEngine m_engine;
    Sink m_sink;
    LogObserver m_observer;

    mutable std::mutex m_lock;
    std::condition_variable m_wake;
    std::deque<Pending> m_input;
    std::deque<Pending> m_output;
    int m_inputBytes = 0;
    int m_inputCapacity = kDefaultInputBuffer;
    Clock::time_point m_inWireFree{};
    Clock::time_point m_outWireFree{};
    bool m_pacing = false;
    bool m_silent = false;
    bool m_held = false;
    bool m_working = false;
    std::chrono::milliseconds m_replyDelay{0};
    CDeviceFault m_fault;
    int m_replyCount = 0;
    QList<DeviceLogEntry> m_log;
    DeviceCounters m_counters;
    bool m_stopping = false;
    std::thread m_thread;
};
