#include "component/TAddOnDescriptor.h"

#include "memapi/IGenericEditorPluginInterface.h"

#include <QLibrary>

TAddOnDescriptor::TAddOnDescriptor(std::unique_ptr<QLibrary> library, IGenericEditorPluginInterface* addOn,
                                   const QDir& folder)
    : library(std::move(library)), addOn(addOn), folder(folder)
{
}

TAddOnDescriptor::~TAddOnDescriptor()
{
    if (addOn)
        addOn->Release();
    // Deleting the QLibrary leaves the library loaded: objects the add-on
    // made may still be on their way out.
}

QString editorWindowKey(int editorId, const QUuid& module)
{
    // QUuid::toString gives the braced, lower-case form the key needs.
    return QStringLiteral("%1;%2").arg(editorId).arg(module.toString());
}
