#pragma once

#include "addons/drumkey/DrumKey.h"
#include "memapi/IEditorExtensions.h"

class DrumKeyAddOn;
class IClientServices;
class IMemAPI;
class QUuid;

// The drum key window as the window server sees it: it binds the window to
// the memory interface it is handed and turns the window's requests into
// openings of the other add-ons' editors.
class DrumKeyIEditorExtensions : public DrumKey, public IEditorExtensions {
    Q_OBJECT
public:
    DrumKeyIEditorExtensions(DrumKeyAddOn* addOn, IClientServices* services, QWidget* parent = nullptr,
                             const char* name = nullptr, Qt::WindowFlags flags = {});

    IMemAPI* memapi() const override;

    HRESULT ppd_save(QVariant* data) override;
    HRESULT ppd_load(const QVariant* data) override;
    HRESULT EX_postInitialize(IMemAPI* memApi) override;
    HRESULT EX_execute() override;
    HRESULT EX_module(IGenericEditorPluginInterface** out) override;
    // Opens an editor without bringing it forward; answers the window
    // server's result.
    virtual HRESULT startWidget(const QUuid& module, int editorId, QWidget** out);

public slots:
    void OnOpenWaveSelect();
    void OnOpenVoiceSelect();
    void OnDetailButtonClicked();

protected slots:
    // Texts and named addresses are set once, by the form's constructor.
    void languageChange() override;

private:
    void openEditor(const QUuid& module, int editorId);

    DrumKeyAddOn* m_addOn;
    IClientServices* m_services;
    IMemAPI* m_memApi = nullptr;
};
