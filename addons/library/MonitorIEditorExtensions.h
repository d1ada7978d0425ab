#pragma once

#include "addons/library/TransmittingDialog.h"
#include "memapi/IEditorExtensions.h"

class IClientServices;
class VoiceLibraryAddOn;

// Editor 3 of the voice library: sends the document's monitored voice to the
// device and shows the send until it ends. The window server makes one per
// request, runs it with EX_execute and deletes it.
class MonitorIEditorExtensions : public TransmittingDialog, public IEditorExtensions {
    Q_OBJECT
public:
    // The caption and the last argument are not used: the form has its own.
    MonitorIEditorExtensions(VoiceLibraryAddOn* owner, IClientServices* services, QWidget* parent, const char* name,
                             Qt::WindowFlags flags, const QString& caption, int);

    HRESULT ppd_save(QVariant* data) override;
    HRESULT ppd_load(const QVariant* data) override;
    // Only keeps the interface; the send binds to the document when it runs.
    HRESULT EX_postInitialize(IMemAPI* memApi) override;
    HRESULT EX_execute() override;
    HRESULT EX_module(IGenericEditorPluginInterface** out) override;

    int startTransmit() override;
    IMemAPI* memapi() const override;

private:
    IMemAPI* m_memApi = nullptr;
    VoiceLibraryAddOn* m_ownerModule;
    // Kept as the window server gave it; the dialog opens nothing.
    IClientServices* m_clientServices;
};
