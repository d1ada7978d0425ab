/*
 * Answers the host's questions about the library's editors by passing them to the editor table.
 * GP_initialize stores the client services that GP_create hands to each new window, so it has to
 * run first.
 */
#include "addons/detaildialogs/DetailDialogsAddOn.h"

#include "addons/detaildialogs/DetailDialogsEditorTable.h"
#include "addons/detaildialogs/DetailDialogsImages.h"
#include "addons/detaildialogs/ELDetail.h"
#include "addons/detaildialogs/detaildialogs_global.h"
#include "memapi/IEditorExtensions.h"

#include <QWidget>

DetailDialogsAddOn::DetailDialogsAddOn()
{
    COMPRINTF("DetailDialogsAddOn::DetailDialogsAddOn() Constructor called - useCount: 1");
}

HRESULT DetailDialogsAddOn::GP_initialize(IMemAPI*, IClientServices* cs)
{
    // Registered at load already; this one changes nothing then. Each window
    // gets the memory interface in EX_postInitialize.
    qInitImages_vorn_zar21_editor_detail_dialogs_addon();
    m_services = cs;
    applyVerticalDialsSetting();
    return S_OK;
}

int DetailDialogsAddOn::GP_editorCount(HRESULT* err)
{
    setResult(err, S_OK);
    return DetailDialogsEditorTable::kEditorCount;
}

// Despite its name, editorIndex counts from 1 like the editor ids: 0 gives a null record and
// E_INVALIDARG.
TGP_Information* DetailDialogsAddOn::GP_inforamtion(int editorIndex, HRESULT* err)
{
    setResult(err, S_OK);
    TGP_Information* info = DetailDialogsEditorTable::makeRecord(guid, editorIndex);
    if (!info)
        setResult(err, E_INVALIDARG);
    return info;
}

QWidget* DetailDialogsAddOn::GP_create(int editorId, HRESULT* err)
{
    setResult(err, S_OK);
    QWidget* window = DetailDialogsEditorTable::createWindow(editorId, this, m_services);
    // Not bound yet: the element form only keeps its number.
    if (auto* element = qobject_cast<ELDetail*>(window))
        element->setElement(editorId);
    return window;
}

IEditorExtensions* DetailDialogsAddOn::GP_extension(QWidget* window, HRESULT* err)
{
    setResult(err, S_OK);
    // A cross-cast: QWidget and IEditorExtensions are unrelated bases that meet only in the window
    // template, so a static_cast would not compile.
    return dynamic_cast<IEditorExtensions*>(window);
}
