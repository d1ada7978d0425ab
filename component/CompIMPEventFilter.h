#pragma once

#include "component/TCompSubObject.h"
#include "platform/zix/IMPEventFilter.h"

#include <vector>

class IMemAPI;
class TInputOutput;
struct tagMPEVENT;

// The host delivers received MIDI here, on any thread: the events of the
// selected input port reach the memory interface under its lock.
class GENERICEDITOR_EXPORT CompIMPEventFilter final : public TCompSubObject<IMPEventFilter> {
public:
    CompIMPEventFilter(CompIMPInitialise* owner, IUnknown* outer, const TComHead* outerHead);

    HRESULT MPOnEvents(IMPEventQueue* queue, const tagMPQSTATUS& status) override;
    HRESULT MPGetSupportedTimeFormats(_MPTIME_FORMAT* preferred, _MPTIME_FORMAT* current, ULONG* mask) override;
    HRESULT MPSetTimeFormat(_MPTIME_FORMAT format) override;

    // The component's bridges; the filter never deletes them. Changed only
    // under the memory interface's lock once one exists.
    std::vector<TInputOutput*>& bridges() { return m_bridges; }

private:
    bool accepting(IMPEventQueue* queue, const tagMPQSTATUS& status) const;
    void deliver(tagMPEVENT& event) const;
    static bool validSysEx(const tagMPEVENT& event);

    CompIMPInitialise* const m_owner;
    std::vector<TInputOutput*> m_bridges;
    IMemAPI* m_memAPI = nullptr;
};
