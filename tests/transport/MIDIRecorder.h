/*
 * Records what an observer is handed and makes the recording available to other threads. A
 * delivering thread enters through read(), while the test thread waits for a count, takes copies
 * of the recording, or keeps the deliverer inside read(). One mutex guards the message list and
 * the hold flag, and one condition variable serves both kinds of wait.
 */
#pragma once

#include "transport/TMIDIReaderRefConInterface.h"

#include <QByteArray>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

// An observer that keeps every message it is handed, with the thread that
// handed it, and lets a test wait for them.
class MIDIRecorder : public TMIDIReaderRefConInterface {
public:
    struct Message {
        QByteArray bytes;
        std::thread::id thread;
    };

    int read(int length, const void* data, bool, bool) override
    {
        std::unique_lock<std::mutex> lock(m_lock);
        m_messages.push_back({QByteArray(static_cast<const char*>(data), length), std::this_thread::get_id()});
        m_changed.notify_all();
        // The message is stored and announced before this wait, so waitFor() can succeed while the
        // deliverer is held. Waiting gives up the mutex, which leaves messages() and release()
        // usable.
        m_changed.wait(lock, [this] { return !m_holding; });
        return length;
    }

    bool waitFor(size_t count, std::chrono::milliseconds limit = std::chrono::seconds(5))
    {
        std::unique_lock<std::mutex> lock(m_lock);
        return m_changed.wait_for(lock, limit, [&] { return m_messages.size() >= count; });
    }

    std::vector<Message> messages()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_messages;
    }

    std::vector<QByteArray> bytes()
    {
        std::vector<QByteArray> all;
        // Loops over the copy from messages() without locking here, because one thread must not
        // lock a std::mutex twice.
        for (const Message& message : messages())
            all.push_back(message.bytes);
        return all;
    }

    // While held, read() keeps the caller's thread until release().
    void hold()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_holding = true;
    }

    void release()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_holding = false;
        m_changed.notify_all();
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::vector<Message> m_messages;
    bool m_holding = false;
};

inline QByteArray bytesOf(std::initializer_list<unsigned char> values)
{
    QByteArray bytes;
    for (unsigned char value : values)
        bytes.append(char(value));
    return bytes;
}
