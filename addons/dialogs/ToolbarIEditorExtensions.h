#pragma once

#include "addons/dialogs/CVCEToolbar.h"
#include "memapi/IEditorExtensions.h"

class IClientServices;
class ITalvoVoiceData;
class QUuid;

// The application toolbar as an editor window: its buttons open the editors
// of this and the voice library add-on and switch the document's monitor
// and compare modes; its label shows the document's name.
class ToolbarIEditorExtensions : public CVCEToolbar, public IEditorExtensions {
    Q_OBJECT
public:
    ToolbarIEditorExtensions(IGenericEditorPluginInterface* addOn, IClientServices* services, QMainWindow* window);

    // Follows the document's name, dirty mark and compare mode, and shows its
    // modes as they are now.
    void connectDocument(IMemAPI* memApi);

    HRESULT ppd_save(QVariant* data) override;
    HRESULT ppd_load(const QVariant* data) override;
    HRESULT EX_postInitialize(IMemAPI* memApi) override;
    HRESULT EX_module(IGenericEditorPluginInterface** out) override;
    virtual IMemAPI* memapi() const;

public slots:
    HRESULT EX_execute() override;
    void launchSetup();
    void launchSave();
    void launchOpen();
    void launchTransmit();
    void launchReceive();
    void launchStore();
    void OnShowEditWindow();
    void OnMonitor();
    void OnImport();
    void OnStore();
    void OnCompare();
    void OnShowLibraryWindow();
    void OnEnterCompareMode(bool on);
    void OnDirty(bool dirty) override;
    // A stored voice makes the library dirty without onDirty, which tells of
    // the edit buffer only: the label follows the store too.
    void OnVoiceStored(int bank, int voice);
    // Shows the document's own name and dirty mark; the argument is ignored.
    void SetDisplayString(const QString& text) override;

private:
    ITalvoVoiceData* voiceData() const;
    void openEditor(const QUuid& module, int editorId);
    QToolButton* findButton(const char* name) const;

    IMemAPI* m_memApi = nullptr;
    IGenericEditorPluginInterface* m_addOn;
    IClientServices* m_services;
};
