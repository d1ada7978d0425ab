#pragma once

#include "addons/library/QVoiceDrag.h"
#include "memapi/ITalvoVoiceData.h"

#include <cstdint>

class IMemAPI;
class IVoiceList;
class QObject;

// The drags this process has running, each under a random ticket that names
// its source view. A ticket lives from the drag's start to its return, and
// a view deleted in between is no longer found. GUI thread only.
namespace VoiceDragTickets {

// A new ticket, never 0, for the source view.
uint64_t issue(QObject* sourceView);
void withdraw(uint64_t ticket);
// The live view of the ticket; null when unknown, withdrawn or deleted.
QObject* find(uint64_t ticket);
// Whether a drag of the view is running.
bool runsFrom(const QObject* view);

} // namespace VoiceDragTickets

// Where a payload's voices are: the live source list with its import file and
// its owner's memory interface (null without owner). list is null when the
// payload is not one of this process's live drags.
struct TVoiceDragSource {
    IVoiceList* list = nullptr;
    ITalvoVoiceData::ImportFile importFile = nullptr;
    IMemAPI* memApi = nullptr;
};

// The source of a payload made here for a live drag of the same bank and
// range; a refusal logs why.
TVoiceDragSource resolve(const TVoiceDragInfo& info);
