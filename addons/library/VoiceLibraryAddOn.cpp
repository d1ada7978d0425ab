#include "addons/library/VoiceLibraryAddOn.h"

#include "addons/library/ImportIEditorExtensions.h"
#include "addons/library/MonitorIEditorExtensions.h"
#include "addons/library/VoiceLibraryEditorTable.h"
#include "addons/library/VoiceLibraryIEditorExtensions.h"
#include "memapi/IClientServices.h"
#include "memapi/IEditorExtensions.h"
#include "memapi/IMemAPI.h"
#include "memapi/TGP_Information.h"

#include <QMdiArea>

using namespace VoiceLibraryEditorTable;

namespace {

// The monitor dialog: a title bar with its system menu and no other button.
constexpr Qt::WindowFlags kMonitorDialogFlags =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint;

} // namespace

HRESULT VoiceLibraryAddOn::GP_initialize(IMemAPI* memApi, IClientServices* cs)
{
    m_memoryAPI = memApi;
    m_services = cs;
    m_copyTarget = nullptr;
    m_copyTargetObject = nullptr;
    return S_OK;
}

int VoiceLibraryAddOn::GP_editorCount(HRESULT* err)
{
    setResult(err, S_OK);
    return kEditorCount;
}

TGP_Information* VoiceLibraryAddOn::GP_inforamtion(int editorIndex, HRESULT* err)
{
    setResult(err, S_OK);
    if (editorIndex < 1 || editorIndex > GP_editorCount(nullptr)) {
        setResult(err, E_FAIL);
        return nullptr;
    }
    return makeRecord(guid, editorIndex);
}

QWidget* VoiceLibraryAddOn::GP_create(int editorId, HRESULT* err)
{
    QMdiArea* workspace = m_memoryAPI ? m_memoryAPI->MAPI_workspace(nullptr) : nullptr;
    if (!workspace)
        return nullptr;
    setResult(err, S_OK);
    switch (editorId) {
    case kLibraryWindow: {
        auto* window = new VoiceLibraryIEditorExtensions(this, workspace, m_services);
        window->setAttribute(Qt::WA_DeleteOnClose);
        return window;
    }
    case kImportWindow: {
        // Not hidden on close: the window server keeps only the first
        // import window and hides that one itself.
        auto* window =
            new ImportIEditorExtensions(this, m_services, nullptr, nullptr, {}, QStringLiteral("Import Dialog"), 1);
        window->setAttribute(Qt::WA_DeleteOnClose);
        return window;
    }
    case kMonitorDialog:
        // The window server runs the dialog and deletes it afterwards; it
        // never deletes itself on close.
        return new MonitorIEditorExtensions(
            this, m_services, nullptr, nullptr, kMonitorDialogFlags, QStringLiteral("Transmitting"), 1);
    default:
        runCommand(editorId);
        return nullptr;
    }
}

IEditorExtensions* VoiceLibraryAddOn::GP_extension(QWidget* window, HRESULT* err)
{
    setResult(err, S_OK);
    return dynamic_cast<IEditorExtensions*>(window);
}
