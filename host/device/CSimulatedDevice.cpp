/*
 * Runs the device as one worker thread between two queues, input and output, each entry stamped
 * with the time it falls due. A caller's receive() queues a message; run() takes it when due, has
 * the engine judge and answer it through handle(), and schedule() puts the replies in the output
 * queue for the sink. One mutex guards queues, settings, memory, engine, log and counters, and is
 * let go only around the sink call and while waiting. A single condition variable serves both the
 * worker and the callers in waitIdle() and waitReceived(), so state changes they depend on notify
 * all waiters.
 */
#include "host/device/CSimulatedDevice.h"

#include <algorithm>

std::unique_ptr<CSimulatedDevice> CSimulatedDevice::create(const QString& mapPath, QString* error)
{
    CDeviceMap map;
    if (!map.load(mapPath)) {
        if (error)
            *error = map.error();
        return nullptr;
    }
    return std::make_unique<CSimulatedDevice>(map);
}

// The memory and engine are built from the member copy m_map, not from the argument, which in
// create() is a local that ends on return. Members initialise in declaration order, so m_map has
// to stay declared ahead of the other two.
CSimulatedDevice::CSimulatedDevice(const CDeviceMap& map) : m_map(map), m_memory(m_map), m_engine(m_map, m_memory)
{
}

CSimulatedDevice::~CSimulatedDevice()
{
    stop();
}

void CSimulatedDevice::start()
{
    std::lock_guard<std::mutex> lock(m_lock);
    // A second start() while a thread exists does nothing; after stop() has joined, the device can
    // be started again and goes on with whatever is still queued.
    if (m_thread.joinable())
        return;
    m_stopping = false;
    m_thread = std::thread([this] { run(); });
}

void CSimulatedDevice::stop()
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_stopping = true;
    }
    m_wake.notify_all();
    // The thread check keeps the device thread from joining itself when stop() is reached from the
    // reply sink; run() then ends at its next loop test.
    if (m_thread.joinable() && m_thread.get_id() != std::this_thread::get_id())
        m_thread.join();
}

void CSimulatedDevice::receive(const QByteArray& message)
{
    const Clock::time_point now = Clock::now();
    std::unique_lock<std::mutex> lock(m_lock);
    ++m_counters.received;
    // Bytes the wire has not yet carried wait here; without pacing the wire
    // carries everything at once, and the queue is the device's own work.
    if (m_pacing && m_inputBytes + message.size() > m_inputCapacity) {
        // With 1024 bytes of capacity and 1000 waiting, a message of 30 is refused whole. It still
        // counts as received, takes no wire time and never reaches the engine; the notify lets
        // waitReceived() see the new count.
        record({DeviceLogEntry::In, message, {DeviceVerdict::Rejected, QStringLiteral("input buffer overflow")}});
        lock.unlock();
        m_wake.notify_all();
        return;
    }
    Clock::time_point due = now;
    if (m_pacing) {
        // A message starts when the wire is free and is due once its last byte is across: two of
        // 100 bytes arriving together on an idle wire fall due after 32 ms and 64 ms.
        due = std::max(now, m_inWireFree) + wireTime(int(message.size()));
        m_inWireFree = due;
    }
    m_input.push_back({message, due});
    m_inputBytes += int(message.size());
    lock.unlock();
    m_wake.notify_all();
}

void CSimulatedDevice::setReplySink(Sink sink)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_sink = std::move(sink);
}

void CSimulatedDevice::setLogObserver(LogObserver observer)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_observer = std::move(observer);
}

void CSimulatedDevice::setDeviceNumber(int number)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_engine.setDeviceNumber(number);
}

// Due times are fixed when an entry is queued, so a change here leaves the entries already waiting
// as they are.
void CSimulatedDevice::setPacing(bool on)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_pacing = on;
}

// Takes effect only with pacing on. Shrinking below what already waits drops nothing; new messages
// are refused until enough has been taken out.
void CSimulatedDevice::setInputBufferSize(int bytes)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_inputCapacity = std::max(bytes, 1);
}

void CSimulatedDevice::setReplyDelay(std::chrono::milliseconds delay)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_replyDelay = delay;
}

void CSimulatedDevice::setSilent(bool on)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_silent = on;
}

// The reply count handed to the fault restarts at zero, so each injected fault begins from a fresh
// count.
void CSimulatedDevice::injectFault(const CDeviceFault& fault)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_fault = fault;
    m_replyCount = 0;
}

// Only input is held back: replies already scheduled still go out. The notify makes a sleeping
// run() look at its input again after release.
void CSimulatedDevice::setHeld(bool held)
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_held = held;
    }
    m_wake.notify_all();
}

// The caller must hold m_lock. m_working covers the moment when a reply has left the queue but the
// sink has not yet returned.
bool CSimulatedDevice::busy() const
{
    return m_working || !m_input.empty() || !m_output.empty();
}

// A held device with input waiting stays busy, so this then returns false at the limit.
bool CSimulatedDevice::waitIdle(std::chrono::milliseconds limit)
{
    std::unique_lock<std::mutex> lock(m_lock);
    return m_wake.wait_for(lock, limit, [this] { return !busy(); });
}

// The count runs from construction and includes messages refused for overflow.
bool CSimulatedDevice::waitReceived(int count, std::chrono::milliseconds limit)
{
    std::unique_lock<std::mutex> lock(m_lock);
    return m_wake.wait_for(lock, limit, [&] { return m_counters.received >= count; });
}

void CSimulatedDevice::run()
{
    std::unique_lock<std::mutex> lock(m_lock);
    while (!m_stopping) {
        const Clock::time_point now = Clock::now();
        // Due replies go before new input, and only the front entry is examined, so replies leave
        // in the order they were scheduled.
        if (!m_output.empty() && m_output.front().due <= now) {
            const QByteArray reply = m_output.front().bytes;
            m_output.pop_front();
            m_working = true;
            // The sink is copied under the lock and called without it, so it may call back into
            // the device, receive() included, without deadlock.
            const Sink sink = m_sink;
            lock.unlock();
            if (sink)
                sink(reply);
            lock.lock();
            m_working = false;
            m_wake.notify_all();
            continue;
        }
        if (!m_held && !m_input.empty() && m_input.front().due <= now) {
            const QByteArray message = m_input.front().bytes;
            m_input.pop_front();
            m_inputBytes -= int(message.size());
            handle(message, now);
            m_wake.notify_all();
            continue;
        }
        Clock::time_point next = Clock::time_point::max();
        if (!m_output.empty())
            next = m_output.front().due;
        if (!m_held && !m_input.empty())
            next = std::min(next, m_input.front().due);
        // With nothing due, a plain wait sleeps until notified, which avoids handing wait_until
        // the largest possible time. Either way the loop starts over and tests everything afresh.
        if (next == Clock::time_point::max())
            m_wake.wait(lock);
        else
            m_wake.wait_until(lock, next);
    }
}

// Under m_lock, in the device thread.
void CSimulatedDevice::handle(const QByteArray& message, Clock::time_point now)
{
    std::vector<DeviceReply> replies;
    // The incoming message is logged before its replies are scheduled, so the log shows it ahead
    // of them.
    record({DeviceLogEntry::In, message, m_engine.handle(message, replies)});
    // The fault is applied before silence, so it can be counted even when no reply goes out.
    if (m_fault.apply(replies, m_replyCount))
        ++m_counters.faults;
    if (m_silent)
        replies.clear();
    schedule(replies, now);
}

void CSimulatedDevice::schedule(std::vector<DeviceReply>& replies, Clock::time_point now)
{
    Clock::time_point due = now + m_replyDelay;
    for (const DeviceReply& r : replies) {
        if (m_pacing) {
            // Replies follow one another on the wire after a single delay: with 10 ms delay and an
            // idle wire, replies of 10 and 20 bytes fall due at 13.2 ms and 19.6 ms. Without
            // pacing they share one due time.
            due = std::max(due, m_outWireFree) + wireTime(int(r.bytes.size()));
            m_outWireFree = due;
        }
        m_output.push_back({r.bytes, due});
        QString what = r.set.isEmpty() ? r.block : r.block.isEmpty() ? r.set : r.set + QLatin1Char(' ') + r.block;
        if (!r.fault.isEmpty())
            what += QStringLiteral(" [fault: %1]").arg(r.fault);
        // Logged and counted at scheduling, before the sink gets the bytes; counters() may
        // therefore be ahead of delivery.
        record({DeviceLogEntry::Out, r.bytes, {DeviceVerdict::Accepted, what}});
    }
}

// Under m_lock: the observer must not call back into the device.
void CSimulatedDevice::record(const DeviceLogEntry& entry)
{
    // Direction is tested first because outgoing entries also carry an Accepted verdict and must
    // not count as accepted messages.
    if (entry.direction == DeviceLogEntry::Out)
        ++m_counters.replies;
    else if (entry.verdict.kind == DeviceVerdict::Accepted)
        ++m_counters.accepted;
    else if (entry.verdict.kind == DeviceVerdict::Ignored)
        ++m_counters.ignored;
    else
        ++m_counters.rejected;
    if (entry.verdict.kind == DeviceVerdict::Rejected)
        qCInfo(deviceLog).noquote() << "rejected:" << entry.verdict.text << entry.bytes.toHex(' ');
    m_log.append(entry);
    if (m_observer)
        m_observer(entry);
}

QByteArray CSimulatedDevice::voice(int category, int voice) const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_memory.voice(category, voice);
}

QByteArray CSimulatedDevice::block(int category, int voice, const QString& blockName) const
{
    std::lock_guard<std::mutex> lock(m_lock);
    // An unknown category has no bank and gives an empty array.
    const DeviceBank* bank = m_map.bank(category);
    return bank ? CDeviceMemory::blockOf(*m_map.kind(bank->templateNumber), m_memory.voice(category, voice), blockName)
                : QByteArray();
}

QByteArray CSimulatedDevice::editBuffer(int templateNumber) const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_memory.editBuffer(templateNumber);
}

QByteArray CSimulatedDevice::multi() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_memory.multi();
}

int CSimulatedDevice::currentKind() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_engine.currentKind();
}

void CSimulatedDevice::setCurrentKind(int templateNumber)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_engine.setCurrentKind(templateNumber);
}

bool CSimulatedDevice::setVoice(int category, int voice, const QByteArray& record)
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_memory.setVoice(category, voice, record);
}

void CSimulatedDevice::setPartBank(int part, int msb, int lsb)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_memory.setPartBank(part, msb, lsb);
}

QList<DeviceLogEntry> CSimulatedDevice::messageLog() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_log;
}

QList<DeviceLogEntry> CSimulatedDevice::rejectLog() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    QList<DeviceLogEntry> out;
    std::copy_if(m_log.cbegin(), m_log.cend(), std::back_inserter(out), [](const DeviceLogEntry& e) {
        return e.verdict.kind == DeviceVerdict::Rejected;
    });
    return out;
}

DeviceCounters CSimulatedDevice::counters() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_counters;
}
