#pragma once

#include "memapi/memapi_global.h"

#include <cstdint>

class IMemAPI;
class ITalvoVoiceData;

namespace NS_Utilities {
class TDocuSaveLoad;
}

// A window that shows, reopens or follows a load only refreshes: what it
// writes meanwhile (a value written away and back, so that its observers
// take it up) is no edit. For the scope's life nothing reaches the device,
// and at its end the project's and the edit buffer's modified marks are
// what they were at its start. Scopes nest. GUI thread only.
class MEMAPI_EXPORT TRefreshScope {
public:
    explicit TRefreshScope(IMemAPI* api);
    ~TRefreshScope();
    TRefreshScope(const TRefreshScope&) = delete;
    TRefreshScope& operator=(const TRefreshScope&) = delete;

private:
    NS_Utilities::TDocuSaveLoad* const m_project;
    ITalvoVoiceData* const m_voiceData;
    const int32_t m_projectModified;
    const bool m_editBufferModified;
};
