#pragma once

#include "addons/library/IVoiceList.h"
#include "addons/library/QVoiceDrag.h"
#include "addons/library/VoiceDragTickets.h"

#include <QObject>

#include <memory>

// The drag data a source view hands to Qt when a drag of first..last starts,
// under a ticket that lives as long as this object, as during QDrag::exec.
class LiveVoiceDrag {
public:
    LiveVoiceDrag(IVoiceList& source, int first, int last)
    {
        source.firstVoice = first;
        source.lastVoice = last;
        ticket = VoiceDragTickets::issue(source.listObject());
        data = std::make_unique<QVoiceDrag>(
            source.importFile, nullptr, source.bank, first, last, source.ownerMemAPI(), ticket);
    }
    ~LiveVoiceDrag() { VoiceDragTickets::withdraw(ticket); }
    LiveVoiceDrag(const LiveVoiceDrag&) = delete;
    LiveVoiceDrag& operator=(const LiveVoiceDrag&) = delete;

    uint64_t ticket = 0;
    std::unique_ptr<QVoiceDrag> data;
};
