#pragma once

#include "core/memapi/TalvoIMemAPI.h"

#include <QString>

// What only tests change of the memory interface: where its description
// comes from and how long its last release waits.
class TalvoIMemAPITestAccess {
public:
    // Like TalvoIMemAPI::Create, from another description folder.
    static TalvoIMemAPI* Create(const QString& descriptionFolder)
    {
        auto* api = new TalvoIMemAPI;
        api->Init_TalvoIMemAPI(descriptionFolder);
        return api;
    }

    static void SetTaskEndWaitMs(int ms) { TalvoIMemAPI::s_taskEndWaitMs = ms; }
};
