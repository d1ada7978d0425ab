#include "addons/shared/addon/TAddOnObject.h"

#include "memapi/TGP_Information.h"
#include "utilities/EditorSettings.h"
#include "widgets/CDial.h"

#include <QKeySequence>
#include <QSettings>
#include <QString>

namespace {

// The setting's value that switches every dial to vertical dragging.
constexpr int kVerticalDialsOn = 1;

} // namespace

HRESULT TAddOnObject::QueryInterface(REFIID iid, LPVOID* ppv)
{
    if (!ppv)
        return E_INVALIDARG;
    if (iid == IUnknownUUIDBytes || iid == IGenericEditorPluginInterfaceUUIDBytes) {
        AddRef();
        *ppv = static_cast<IGenericEditorPluginInterface*>(this);
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

ULONG TAddOnObject::AddRef()
{
    return ++m_count;
}

ULONG TAddOnObject::Release()
{
    const ULONG count = --m_count;
    if (count == 0)
        delete this;
    return count;
}

HRESULT TAddOnObject::GP_terminate()
{
    return S_OK;
}

HRESULT TAddOnObject::GP_uiEvent(unsigned int)
{
    return S_OK;
}

HRESULT TAddOnObject::GP_releaseInformation(TGP_Information* info)
{
    if (!info)
        return E_FAIL;
    // Kept raw: the record crossed the add-on interface to the component, which hands it back here to be freed.
    delete info->title;
    delete info->accelerator;
    delete info->menuPath;
    delete info;
    return S_OK;
}

void TAddOnObject::setResult(HRESULT* err, HRESULT value)
{
    if (err)
        *err = value;
}

void TAddOnObject::applyVerticalDialsSetting()
{
    const auto settings = NS_Utilities::editorSettings();
    const int dials = settings->value(QLatin1String(NS_Utilities::EditorSettingsKeys::kVerticalDials), 0).toInt();
    CDial::setVerticalMode(dials == kVerticalDialsOn);
}
