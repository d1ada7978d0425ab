#pragma once

#include "memapi/IEditorExtensions.h"

class QWidget;
class TStandInAddOn;

// The editor-window side every stand-in window mixes in beside its widget
// base: it keeps the memory interface it is given and binds its controls.
class TStandInExtensions : public IEditorExtensions {
public:
    TStandInExtensions(TStandInAddOn& addOn, QWidget& window);

    // No private state to keep in the window layout.
    HRESULT ppd_save(QVariant* data) override;
    HRESULT ppd_load(const QVariant* data) override;

    HRESULT EX_postInitialize(IMemAPI* memApi) override;
    // Only modal dialogs run; a workspace window answers a failure.
    HRESULT EX_execute() override;
    HRESULT EX_module(IGenericEditorPluginInterface** out) override;

    TStandInAddOn& addOn() const { return m_addOn; }
    IMemAPI* memApi() const { return m_memApi; }

protected:
    ~TStandInExtensions() = default;

private:
    TStandInAddOn& m_addOn;
    QWidget& m_window;
    IMemAPI* m_memApi = nullptr;
};
