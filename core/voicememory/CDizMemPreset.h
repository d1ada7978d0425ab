#pragma once

#include "core/console_global.h"

#include <QString>

class CDizMem;

// The preset voice store: the preset categories' voices kept between runs,
// so the device need not be asked for them again.
class CONSOLE_EXPORT CDizMemPreset {
public:
    explicit CDizMemPreset(CDizMem& memory);
    CDizMemPreset(const CDizMemPreset&) = delete;
    CDizMemPreset& operator=(const CDizMemPreset&) = delete;

    bool StorePresetVoiceData(const QString& path);
    int LoadPresetVoiceData(const QString& path);
    // The store the editor writes: in the user's data folder.
    static QString PresetStorePath();
    // The store to read: the user's when it exists, else the one shipped in
    // the description folder (given with its trailing "/").
    static QString PresetStoreReadPath(const QString& descriptionFolder);

private:
    CDizMem& m_memory;
};
