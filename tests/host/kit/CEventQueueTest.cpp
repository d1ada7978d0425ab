// A batch of received events handed out by type mask and position cookie.
#include "host/kit/CEventQueue.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace {

tagMPEVENT channel(uint32_t type, int port)
{
    tagMPEVENT e;
    e.type = type;
    e.port = port;
    return e;
}

// The two bytes are malloced rather than pointed at as a literal, because whoever ends up with the
// buffer, the client or the queue, releases it with free.
tagMPEVENT sysEx(int port)
{
    tagMPEVENT e;
    e.type = kMPEventSysEx;
    e.port = port;
    e.length = 2;
    e.data.pointer = static_cast<unsigned char*>(std::malloc(2));
    std::memcpy(e.data.pointer, "\x01\xF7", 2);
    return e;
}

} // namespace

TEST(CEventQueue, GivesEachEventOnceWithACookieThatEndsAtZero)
{
    CEventQueue queue({channel(kMPEventNoteOn, 1), sysEx(2), channel(kMPEventProgramChange, 3)});
    int32_t found = 0, position = 0;
    tagMPEVENT event;
    QList<int> ports;
    ASSERT_EQ(queue.MPGetFirstEvent(&found, &event, &position, kMPEventAllTypes), S_OK);
    while (found) {
        ports.append(event.port);
        // Only buffer types carry a pointer in the data union; for a note on the same storage
        // holds the data bytes, so freeing it unasked would free garbage.
        if (event.type & kMPEventBufferTypes)
            std::free(event.data.pointer); // the client's now
        // A zero cookie after an event was given means no further event matches, so the loop ends
        // here with the last port already noted.
        if (position == 0)
            break;
        ASSERT_EQ(queue.MPGetNextEvent(&found, &event, &position, kMPEventAllTypes), S_OK);
    }
    EXPECT_EQ(ports, (QList<int>{1, 2, 3}));
    EXPECT_EQ(position, 0);

    // Given events are never given again, so no buffer is freed twice.
    ASSERT_EQ(queue.MPGetFirstEvent(&found, &event, &position, kMPEventAllTypes), S_OK);
    // An exhausted queue is no error: the call still answers S_OK and reports the lack of an event
    // through found.
    EXPECT_EQ(found, 0);
    EXPECT_EQ(position, 0);
}

TEST(CEventQueue, TheMaskSkipsTypesAndTheQueueFreesWhatItKept)
{
    // Run under the leak checker: the skipped and the untaken buffers are freed by the queue.
    CEventQueue queue({sysEx(1), channel(kMPEventNoteOn, 2), sysEx(3), channel(kMPEventNoteOff, 4), sysEx(5)});
    int32_t found = 0, position = 0;
    tagMPEVENT event;
    ASSERT_EQ(queue.MPGetFirstEvent(&found, &event, &position, kMPEventNoteOn | kMPEventNoteOff), S_OK);
    ASSERT_TRUE(found);
    EXPECT_EQ(event.port, 2);
    // The cookie is the place, counted from one, of the next event that fits the mask: the note
    // off stands fourth of five, so the system exclusive in third place is passed over.
    EXPECT_EQ(position, 4); // the note off follows
    ASSERT_EQ(queue.MPGetNextEvent(&found, &event, &position, kMPEventNoteOn | kMPEventNoteOff), S_OK);
    EXPECT_EQ(event.port, 4);
    // The system exclusive for port 5 is still in the queue, but it does not fit the mask, so the
    // cookie is already zero.
    EXPECT_EQ(position, 0);
}

TEST(CEventQueue, RefusesMissingArgumentsAndForeignCookies)
{
    CEventQueue queue({channel(kMPEventNoteOn, 1)});
    int32_t found = 0, position = 0;
    tagMPEVENT event;
    EXPECT_EQ(queue.MPGetFirstEvent(nullptr, &event, &position, kMPEventAllTypes), E_INVALIDARG);
    EXPECT_EQ(queue.MPGetFirstEvent(&found, nullptr, &position, kMPEventAllTypes), E_INVALIDARG);
    EXPECT_EQ(queue.MPGetFirstEvent(&found, &event, nullptr, kMPEventAllTypes), E_INVALIDARG);
    // With one event in the queue these cookies lie below the range, just past its end and far
    // past it.
    for (int32_t cookie : {-1, 2, 1000}) {
        position = cookie;
        EXPECT_EQ(queue.MPGetNextEvent(&found, &event, &position, kMPEventAllTypes), E_INVALIDARG) << cookie;
    }
    // Zero is the end cookie and not a foreign one, so asking with it succeeds and finds nothing.
    position = 0;
    ASSERT_EQ(queue.MPGetNextEvent(&found, &event, &position, kMPEventAllTypes), S_OK);
    EXPECT_EQ(found, 0);
}
