#pragma once

#include "addons/library/ImportDialog.h"
#include "memapi/IEditorExtensions.h"

class IClientServices;
class VoiceLibraryAddOn;

// Editor 2 of the voice library: the import window with the memory
// interface, the add-on that made it and the monitor request through it.
// Every request makes a new window, each with its own import file.
class ImportIEditorExtensions : public ImportDialog, public IEditorExtensions {
    Q_OBJECT
public:
    // The caption and the last argument are not used: the form has its own.
    ImportIEditorExtensions(VoiceLibraryAddOn* owner, IClientServices* services, QWidget* parent, const char* name,
                            Qt::WindowFlags flags, const QString& caption, int);
    // Closes the import file, so no handle outlives the window.
    ~ImportIEditorExtensions() override;

    HRESULT ppd_save(QVariant* data) override;
    HRESULT ppd_load(const QVariant* data) override;
    HRESULT EX_postInitialize(IMemAPI* memApi) override;
    HRESULT EX_execute() override;
    HRESULT EX_module(IGenericEditorPluginInterface** out) override;

    IMemAPI* memapi() const override;
    VoiceLibraryAddOn* GetOwnerModule() override;

public slots:
    void setMonitorVoice(int bank, int voice, ITalvoVoiceData::ImportFile file) override;

private:
    IMemAPI* m_memApi = nullptr;
    VoiceLibraryAddOn* m_ownerModule;
    // Kept as the window server gave it; the window opens nothing through it.
    IClientServices* m_clientServices;
};
