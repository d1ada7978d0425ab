#pragma once

#include "utilities/EditorSettings.h"

#include <QSettings>

#include <optional>

// A dial movement setting and the mode it gives: only 1 turns the dials
// vertical; any other value, or none, leaves them rotating.
struct VerticalDialsCase {
    std::optional<int> setting;
    bool vertical;
};

inline constexpr VerticalDialsCase kVerticalDialsCases[] = {{1, true}, {0, false}, {2, false}, {std::nullopt, false}};

// Writes the setting to the editor's settings, or removes it for none.
inline void setVerticalDialsSetting(std::optional<int> setting)
{
    auto settings = NS_Utilities::editorSettings();
    const QString key = QLatin1String(NS_Utilities::EditorSettingsKeys::kVerticalDials);
    if (setting)
        settings->setValue(key, *setting);
    else
        settings->remove(key);
}
