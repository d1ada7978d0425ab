#include "addons/shared/addon/TAddOnObject.h"

#include "memapi/TGP_Information.h"
#include "platform/corefoundation/CFPlugIn.h"
#include "utilities/EditorSettings.h"
#include "widgets/CDial.h"

#include <QKeySequence>
#include <QSettings>
#include <QString>

namespace {

// The setting's value that switches every dial to vertical dragging.
constexpr int kVerticalDialsOn = 1;

} // namespace

TAddOnObject::TAddOnObject(IUnknown* outer, const V_GUID& factoryId, bool registerWithFactory) : m_outer(outer)
{
    CFUUIDRef made = CFUUIDCreateFromUUIDBytes(kCFAllocatorDefault, factoryId.bytes());
    if (registerWithFactory && made) {
        m_factoryId = made;
        CFRetain(m_factoryId);
        CFPlugInAddInstanceForFactory(m_factoryId);
    }
    if (made)
        CFRelease(made);
}

HRESULT TAddOnObject::NonDelegatingQueryInterface(TAddOnObject* self, REFIID iid, LPVOID* ppv)
{
    if (!ppv)
        return E_INVALIDARG;
    if (iid == IUnknownUUIDBytes || iid == IGenericEditorPluginInterfaceUUIDBytes) {
        self->AddRef();
        *ppv = static_cast<IGenericEditorPluginInterface*>(self);
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

HRESULT TAddOnObject::QueryInterface(REFIID iid, LPVOID* ppv)
{
    if (m_outer)
        return m_outer->QueryInterface(iid, ppv);
    return NonDelegatingQueryInterface(this, iid, ppv);
}

ULONG TAddOnObject::AddRef()
{
    if (m_outer)
        return m_outer->AddRef();
    return ++m_count;
}

ULONG TAddOnObject::Release()
{
    if (m_outer)
        return m_outer->Release();
    const ULONG count = --m_count;
    if (count == 0) {
        // The registration outlives the object by a moment: the factory's
        // library must not look unused while the object is still going away.
        CFUUIDRef factoryId = m_factoryId;
        delete this;
        unregisterFromFactory(factoryId);
    }
    return count;
}

void TAddOnObject::unregisterFromFactory(CFUUIDRef factoryId)
{
    if (!factoryId)
        return;
    CFPlugInRemoveInstanceForFactory(factoryId);
    CFRelease(factoryId);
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
