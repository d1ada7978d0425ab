/*
 * Makes a new QSettings object at each call, owned by the caller; all of them work on the same
 * underlying store.
 */
#include "utilities/EditorSettings.h"

namespace NS_Utilities {

std::unique_ptr<QSettings> editorSettings()
{
    return std::make_unique<QSettings>(QSettings::IniFormat,
                                       QSettings::UserScope,
                                       QString::fromLatin1(EditorSettingsKeys::kOrganisation),
                                       QString::fromLatin1(EditorSettingsKeys::kApplication));
}

} // namespace NS_Utilities
