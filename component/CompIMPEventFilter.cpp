/*
 * Drains an input queue and hands its events to the bridges on the matching port. MPOnEvents takes
 * the memory API from the owner when it has none yet, holds its lock throughout, and passes each
 * event to deliver, which packs a channel event into bytes or forwards a system-exclusive buffer
 * that validSysEx accepts. The buffers are freed here, after delivery.
 */
#include "component/CompIMPEventFilter.h"

#include "component/CompIMPInitialise.h"
#include "component/TInputOutput.h"
#include "memapi/IMemAPI.h"
#include "memapi/TMemApiLocker.h"
#include "platform/zix/IMPEventQueue.h"
#include "platform/zix/MPTypes.h"

#include <cstdlib>

namespace {
constexpr uint32_t kTimeFormatMask = 7;
}

CompIMPEventFilter::CompIMPEventFilter(CompIMPInitialise* owner, IUnknown* outer, const TComHead* outerHead)
    : TCompSubObject(outer, outerHead, IMPEventFilterUUIDBytes), m_owner(owner)
{
}

HRESULT CompIMPEventFilter::MPGetSupportedTimeFormats(_MPTIME_FORMAT* preferred, _MPTIME_FORMAT* current, ULONG* mask)
{
    if (preferred)
        *preferred = kMPTimeFormatMilliseconds;
    if (current)
        *current = kMPTimeFormatMilliseconds;
    if (mask)
        *mask = kTimeFormatMask;
    return S_OK;
}

HRESULT CompIMPEventFilter::MPSetTimeFormat(_MPTIME_FORMAT format)
{
    // One shared bit is enough: with mask 7, format 4 passes and 8 fails. The choice is not
    // stored.
    return (format & kTimeFormatMask) ? S_OK : E_FAIL;
}

bool CompIMPEventFilter::accepting(IMPEventQueue* queue, const tagMPQSTATUS& status) const
{
    // Needs m_memAPI set, which MPOnEvents checks first. The queue must leave the freeing of
    // buffers to its client, because the drain frees them.
    return m_memAPI->MAPI_closingDown(false) != S_OK && queue && !m_bridges.empty()
           && (status.flags & kMPQueueClientFreesBuffers);
}

bool CompIMPEventFilter::validSysEx(const tagMPEVENT& event)
{
    return event.data.pointer && event.length > 0 && event.length <= TInputOutput::kMaxSysExLength;
}

void CompIMPEventFilter::deliver(tagMPEVENT& event) const
{
    const bool sysex = event.type == kMPEventSysEx;
    if (sysex && !validSysEx(event)) {
        qCWarning(
            componentLog, "A system-exclusive event of length %d on port %d was dropped", event.length, event.port);
        return;
    }
    unsigned char message[4] = {};
    int length = 0;
    if (!sysex) {
        // A length of 0 means the type has no channel message, and the bridges get nothing. The
        // channel fills the low four bits, so 17 becomes 1.
        length = TInputOutput::channelLength(event.type, &message[0]);
        message[0] |= static_cast<unsigned char>(event.channel & 0x0F);
        for (int i = 0; i < 3; ++i)
            message[i + 1] = event.data.bytes[i];
    }
    for (TInputOutput* bridge : m_bridges) {
        if (!bridge || bridge->inputPortNumber() != event.port)
            continue;
        // A bridge that refuses channel messages still gets system-exclusive ones.
        if (sysex)
            bridge->read(event.length, event.data.pointer, true, false);
        else if (length && bridge->receiveChannelMessages())
            bridge->read(length, message, false, true);
    }
}

HRESULT CompIMPEventFilter::MPOnEvents(IMPEventQueue* queue, const tagMPQSTATUS& status)
{
    if (!m_memAPI && m_owner)
        m_memAPI = m_owner->memApi();
    if (!m_memAPI)
        return E_FAIL;
    // The bridges change only under this lock, so a disconnection waits for
    // the drain to end.
    const TMemApiLocker locker(m_memAPI);
    if (!accepting(queue, status))
        return S_OK;
    int32_t found = 0;
    int32_t position = 0;
    tagMPEVENT event;
    HRESULT result = queue->MPGetFirstEvent(&found, &event, &position, kMPEventAllTypes);
    while (result == S_OK && found && m_memAPI->MAPI_closingDown(false) != S_OK) {
        deliver(event);
        // Freed only after deliver, since the bridges read from this buffer; a dropped event's
        // buffer goes too.
        if ((event.type & kMPEventBufferTypes) && event.data.pointer) {
            std::free(event.data.pointer);
            event.data.pointer = nullptr;
        }
        if (position == 0)
            break;
        // Cleared so that no pointer from the last event is left to be freed twice.
        event = tagMPEVENT();
        result = queue->MPGetNextEvent(&found, &event, &position, kMPEventAllTypes);
    }
    return S_OK;
}
