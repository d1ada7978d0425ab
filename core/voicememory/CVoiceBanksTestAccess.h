#pragma once

#include "core/voicememory/CVoiceBanks.h"

#include <QString>

class CVoiceBanksTestAccess {
public:
    // Reads the list from another file than the description folder's.
    static int InitSettings(CVoiceBanks& banks, IVoiceLibraryHub* hub, const QString& path)
    {
        return banks.InitSettings(hub, path);
    }
};
