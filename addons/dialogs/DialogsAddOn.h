#pragma once

#include "addons/dialogs/FileIEditorExtensions.h"
#include "addons/shared/addon/TAddOnObject.h"
#include "memapi/ModuleIdentifiers.h"
#include "utilities/V_GUID.h"

#include <QList>
#include <QPointer>

class DialogsAddOnHelper;
class DialogsImages;
class QWidget;

// The add-on object of the application dialogs library: the menus, the
// toolbar, the file commands and the dialogs, fifty editor ids in all.
// Never aggregated.
class DialogsAddOn : public TAddOnObject {
public:
    static constexpr V_GUID guid = DialogsModule::guid;

    DialogsAddOn() = default;

    HRESULT GP_initialize(IMemAPI* memApi, IClientServices* cs) override;
    HRESULT GP_uiEvent(unsigned int event) override;
    int GP_editorCount(HRESULT* err) override;
    TGP_Information* GP_inforamtion(int editorIndex, HRESULT* err) override;
    QWidget* GP_create(int editorId, HRESULT* err) override;
    IEditorExtensions* GP_extension(QWidget* window, HRESULT* err) override;

    // Asks the window server for the preset receive dialog; answers its result.
    HRESULT do_openPRESETRECEIVEDIALOG() const;

    // Null until GP_initialize.
    IClientServices* services() const { return m_services; }
    IMemAPI* memApi() const { return m_memApi; }

    // The library's pictures, registered with the process-wide image source
    // from load to unload.
    static DialogsImages& images();

protected:
    // Start-up helpers still waiting go with this object, so no timer calls
    // into it once it is gone.
    ~DialogsAddOn() override;

private:
    // The main window that holds the workspace, or null.
    QWidget* windowParent() const;
    // Null when a toolbar lives already.
    QWidget* createToolbar(QWidget* parent);
    // Starts a file command a moment later; answers null, as it makes no window.
    QWidget* runFileCommand(FileIEditorExtensions::SaveType kind, QWidget* parent);
    void showManual() const;
    void openToolbar() const;
    void releaseToolbarFilter() const;
    void startPresetReceive();
    void cancelPresetReceive();

    IClientServices* m_services = nullptr;
    QPointer<QWidget> m_toolbar;
    IMemAPI* m_memApi = nullptr;
    QList<QPointer<DialogsAddOnHelper>> m_helpers;
};
