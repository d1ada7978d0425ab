#pragma once

#include "component/genericeditor_global.h"

#include <QDir>
#include <QString>
#include <QUuid>

#include <memory>

class IGenericEditorPluginInterface;
class QLibrary;

// The component's record of one loaded add-on. The class identifier stays
// null until the menus are built for the first time.
struct GENERICEDITOR_EXPORT TAddOnDescriptor {
    TAddOnDescriptor(std::unique_ptr<QLibrary> library, IGenericEditorPluginInterface* addOn, const QDir& folder);
    // Releases the add-on's one reference, then lets go of its library.
    ~TAddOnDescriptor();
    TAddOnDescriptor(const TAddOnDescriptor&) = delete;
    TAddOnDescriptor& operator=(const TAddOnDescriptor&) = delete;

    QUuid classId;
    std::unique_ptr<QLibrary> library;
    IGenericEditorPluginInterface* addOn;
    QDir folder;
};

// The key of an open editor window, "<id>;{module}" in lower-case braced form;
// 0 with the null module stands for the default editors of every add-on.
GENERICEDITOR_EXPORT QString editorWindowKey(int editorId, const QUuid& module);
