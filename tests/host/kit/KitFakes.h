/*
 * Plays the client's side of a connection so that tests can check what a host passes to it.
 * MPConnect stores the host and output pointers and narrows the offered flags; MPOnEvents drains
 * the queue into Received records, and MPNotify logs messages with the thread that brought them.
 * Both append under one mutex and wake one condition variable, so a test on another thread can
 * block in waitReceived or waitNotified and then look at the lists. The small bytes helper builds
 * byte strings to compare against.
 */
#pragma once

#include "platform/zix/IMPEventFilter.h"
#include "platform/zix/IMPEventQueue.h"
#include "platform/zix/IMPInitialise.h"
#include "platform/zix/IMPNotificationSink.h"
#include "platform/zix/MPTypes.h"

#include <QByteArray>
#include <QList>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace kittest {

// A received event as the client kept it: its bytes copied, its buffer freed.
struct Received {
    uint32_t type;
    int port;
    int channel;
    QByteArray bytes; // system exclusive: after the F0; channel: the four data bytes
    // Taken from the status passed with the queue, so events drained in one call share the same
    // flags.
    uint32_t statusFlags;
    std::thread::id thread;
};

// A client as the host sees it: initialisation, event filter and
// notification sink in one object that lives on the test's stack.
class FakeClient final : public IMPInitialise, public IMPEventFilter, public IMPNotificationSink {
public:
    HRESULT QueryInterface(REFIID iid, LPVOID* ppv) override
    {
        *ppv = nullptr;
        // The three bases lie at different addresses inside the object, so each id needs its own
        // cast before the pointer becomes a void pointer. IUnknown goes through IMPInitialise,
        // which gives both ids the same pointer.
        if (iid == IUnknownUUIDBytes || iid == IMPInitialiseUUIDBytes)
            *ppv = static_cast<IMPInitialise*>(this);
        else if (iid == IMPEventFilterUUIDBytes)
            *ppv = static_cast<IMPEventFilter*>(this);
        else if (iid == IMPNotificationSinkUUIDBytes)
            *ppv = static_cast<IMPNotificationSink*>(this);
        else
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return ++count; }
    // Reaching zero deletes nothing, since the object is not on the heap. A host that balances its
    // references leaves the count at its starting 1.
    ULONG Release() override { return --count; }

    HRESULT MPConnect(IUnknown* h, IMPAsyncOutput* o, _MPINITIALISE_MODE, ULONG, ULONG* flags) override
    {
        host = h;
        output = o;
        // Saved before the mask below changes it, so a test can compare the offer with what came
        // back. With keep at 0x2, an offer of 0x3 is recorded as 0x3 and returned as 0x2.
        offered = *flags;
        *flags &= keep;
        // The pointers are stored and the flags masked even when a test has set a failing result
        // here.
        return connectResult;
    }
    HRESULT MPDisconnect() override
    {
        host = nullptr;
        output = nullptr;
        return S_OK;
    }

    HRESULT MPOnEvents(IMPEventQueue* queue, const tagMPQSTATUS& status) override
    {
        int32_t found = 0, position = 0;
        tagMPEVENT event;
        // Events are gathered here first, so the mutex is not held while the queue is being
        // called.
        QList<Received> taken;
        HRESULT result = queue->MPGetFirstEvent(&found, &event, &position, kMPEventAllTypes);
        while (result == S_OK && found) {
            taken.append(keepOf(event, status.flags));
            // A position of 0 after an event ends the walk; asking for the next event then would
            // pass a position that marks nothing.
            if (position == 0)
                break;
            result = queue->MPGetNextEvent(&found, &event, &position, kMPEventAllTypes);
        }
        std::lock_guard<std::mutex> lock(mutex);
        received += taken;
        wake.notify_all();
        return S_OK;
    }
    HRESULT MPGetSupportedTimeFormats(_MPTIME_FORMAT*, _MPTIME_FORMAT*, ULONG*) override { return E_NOTIMPL; }
    HRESULT MPSetTimeFormat(_MPTIME_FORMAT) override { return E_NOTIMPL; }

    HRESULT MPNotify(const tagMPMSG& message) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        notifications.append({message.id, std::this_thread::get_id()});
        wake.notify_all();
        return S_OK;
    }

    // A guard against a hang, never a measure.
    bool waitReceived(qsizetype n)
    {
        std::unique_lock<std::mutex> lock(mutex);
        // The condition is tested before the first wait, so events that came earlier count too. n
        // is the size of the whole list since the last takeReceived, and false means that 30
        // seconds went by.
        return wake.wait_for(lock, std::chrono::seconds(30), [&] { return received.size() >= n; });
    }
    bool waitNotified(qsizetype n)
    {
        std::unique_lock<std::mutex> lock(mutex);
        return wake.wait_for(lock, std::chrono::seconds(30), [&] { return notifications.size() >= n; });
    }
    QList<Received> takeReceived()
    {
        std::lock_guard<std::mutex> lock(mutex);
        // Leaves an empty list behind, so the next waitReceived counts from zero.
        return std::exchange(received, {});
    }

    struct Notification {
        CFUUIDBytes id;
        std::thread::id thread;
    };

    // Starts at 1 for the test's own reference.
    std::atomic<ULONG> count{1};
    // Both pointers are held without a reference of their own, and MPDisconnect clears them.
    IUnknown* host = nullptr;
    IMPAsyncOutput* output = nullptr;
    ULONG offered = 0;
    ULONG keep = kMPQueueClientFreesBuffers;
    HRESULT connectResult = S_OK;
    // Guards received and notifications, which the wait conditions read.
    std::mutex mutex;
    std::condition_variable wake;
    QList<Received> received;
    QList<Notification> notifications;

private:
    // Takes over the event's buffer: for a buffer type the copy must come before the free, and the
    // memory must come from malloc. Other types carry their four bytes inside the event, so the
    // type has to be tested before data is read either way.
    static Received keepOf(tagMPEVENT& event, uint32_t flags)
    {
        Received r{event.type, event.port, event.channel, {}, flags, std::this_thread::get_id()};
        if (event.type & kMPEventBufferTypes) {
            r.bytes = QByteArray(reinterpret_cast<const char*>(event.data.pointer), event.length);
            std::free(event.data.pointer);
        } else {
            r.bytes = QByteArray(reinterpret_cast<const char*>(event.data.bytes), 4);
        }
        return r;
    }
};

// Takes ints so that values such as 0xF0 need no cast at the call; each is cut to one byte.
inline QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(char(v));
    return out;
}

} // namespace kittest
