#pragma once

#include "addons/library/VoiceDragTickets.h"

class IVoiceList;
class QDropEvent;
class QMimeData;
class VoiceLibrary;
class VVoiceItem;

// What both bank views do alike with dropped voices; the views add where
// the drop lands and what is selected after a move.
namespace VoiceDropRules {

// The payload and its live source, when the list may take it: the list has
// an owner, the payload resolves, the document exists, the list's bank is
// editable and of the type of the payload's bank. Else a null source.
TVoiceDragSource acceptable(const IVoiceList& target, const TVoiceDragInfo& info);
bool accepts(const IVoiceList& target, const QMimeData* data);

enum class Outcome { Nothing, Copied, Moved };

// Copies or moves the payload's voices onto the target item, whose view has
// itemCount items: from an import file up to the view's end, within the
// document by moveVoices, from another document by its bytes. An empty
// range does nothing.
Outcome drop(const IVoiceList& target, const VVoiceItem& item, int itemCount, const TVoiceDragInfo& info,
             const TVoiceDragSource& source);

// Tells the drag and the window what the drop did: a copy or move is
// accepted and marks the library changed; a drop that changed nothing is
// refused, and the target bank only shows again what the document holds.
// Answers whether anything changed.
bool report(VoiceLibrary& owner, short targetBank, Outcome outcome, QDropEvent* event);

} // namespace VoiceDropRules
