#pragma once

class IMemAPI;
class ITalvoVoiceData;

namespace DialogsDocument {

// The editor document behind the memory interface, or null: every window of
// the add-on reaches it this way.
ITalvoVoiceData* voiceData(IMemAPI* memApi);

} // namespace DialogsDocument
