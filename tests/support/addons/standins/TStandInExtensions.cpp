#include "tests/support/addons/standins/TStandInExtensions.h"

#include "memapi/IMemAPI.h"
#include "tests/support/addons/standins/TStandInAddOn.h"

#include <QWidget>

TStandInExtensions::TStandInExtensions(TStandInAddOn& addOn, QWidget& window) : m_addOn(addOn), m_window(window)
{
}

HRESULT TStandInExtensions::ppd_save(QVariant*)
{
    return S_OK;
}

HRESULT TStandInExtensions::ppd_load(const QVariant*)
{
    return S_OK;
}

HRESULT TStandInExtensions::EX_postInitialize(IMemAPI* memApi)
{
    m_memApi = memApi;
    // Binds the window this object is mixed into; without a memory interface there is nothing to
    // bind and the call still succeeds.
    return memApi ? memApi->MAPI_assignServer(&m_window, 0) : S_OK;
}

HRESULT TStandInExtensions::EX_execute()
{
    return E_FAIL;
}

HRESULT TStandInExtensions::EX_module(IGenericEditorPluginInterface** out)
{
    if (!out)
        return E_FAIL;
    *out = &m_addOn;
    return S_OK;
}
