#pragma once

#include "memapi/ITalvoVoiceData.h"

#include <QCoreApplication>
#include <QString>

// A voice window's caption: "<voice type> - <voice name> - <window>", then a
// translated "*" while the edit buffer holds unstored changes.
inline QString editVoiceCaption(ITalvoVoiceData& data, const QString& window)
{
    int type = 0;
    QString typeName;
    data.getEditVoiceType(type, typeName);
    const QString separator = QStringLiteral(" - ");
    QString caption = typeName + separator + data.getEditVoiceName() + separator + window;
    if (data.isEditBufferDirty())
        caption += QCoreApplication::translate("@default", "*");
    return caption;
}
