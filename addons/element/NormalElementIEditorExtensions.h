#pragma once

#include "addons/element/NormalElement.h"
#include "memapi/IEditorExtensions.h"

class IClientServices;
class IMemAPI;
class NormalElementAddOn;
class QUuid;

// One element's window as the window server sees it: it binds the window to
// the memory interface it is handed, and turns the detail button and a click
// on the wave name into openings of the detail form and the wave list.
class NormalElementIEditorExtensions : public NormalElement, public IEditorExtensions {
    Q_OBJECT
public:
    NormalElementIEditorExtensions(NormalElementAddOn* addOn, QWidget* parent, const char* name, Qt::WindowFlags flags,
                                   IClientServices* services);

    IMemAPI* memapi() const override;

    HRESULT ppd_save(QVariant* data) override;
    HRESULT ppd_load(const QVariant* data) override;
    HRESULT EX_postInitialize(IMemAPI* memApi) override;
    HRESULT EX_execute() override;
    HRESULT EX_module(IGenericEditorPluginInterface** out) override;
    // Opens an editor of another add-on without activating it.
    virtual HRESULT startWidget(const QUuid& module, int editorId, QWidget** out);

public slots:
    void detailButtonClicked() override;
    void OnOpenWaveSelect(int element);

protected slots:
    // Texts and named addresses are set once, while the form is built.
    void languageChange() override;

private:
    void openEditor(const QUuid& module, int editorId);

    IClientServices* m_services;
    IMemAPI* m_memApi = nullptr;
    NormalElementAddOn* m_addOn;
};
