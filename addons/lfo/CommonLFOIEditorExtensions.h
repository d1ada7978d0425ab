#pragma once

#include "addons/lfo/LFOAddOn.h"
#include "memapi/IClientServices.h"
#include "memapi/IEditorExtensions.h"
#include "memapi/IMemAPI.h"

#include <QString>
#include <QWidget>

// Makes one of the add-on's forms an editor window: the form first, whole,
// then the window server's interface. The form reaches the memory interface
// through memapi(), which answers null while the form is being built and
// until the window server binds the window.
template <class T>
class CommonLFOIEditorExtensions : public T, public IEditorExtensions {
public:
    CommonLFOIEditorExtensions(LFOAddOn* addOn, QWidget* parent, const char* name, Qt::WindowFlags fl,
                               const QString& caption, IClientServices* cs)
        : T(parent, name, fl), m_cs(cs), m_addOn(addOn)
    {
        // Each form sets its own caption.
        Q_UNUSED(caption);
    }

    IMemAPI* memapi() const override { return m_memapi; }

    // Opens the User LFO window, shown and activated.
    virtual void openUserLFOEditor()
    {
        if (!m_cs)
            return;
        QWidget* window = nullptr;
        m_cs->CS_openEditor(LFOAddOn::guid, kUserLFOEditor, &window, nullptr, true);
    }

    HRESULT ppd_save(QVariant*) override { return S_OK; }
    HRESULT ppd_load(const QVariant*) override { return S_OK; }

    // Binds every control at channel 0, then the form's own notifiers and
    // signals. A null interface binds nothing: the window keeps the one it has.
    HRESULT EX_postInitialize(IMemAPI* api) override
    {
        if (!api || memapi() == api)
            return S_OK;
        m_memapi = api;
        m_memapi->MAPI_assignServer(this, 0);
        T::connectMemAPI();
        return S_OK;
    }

    HRESULT EX_execute() override { return E_NOTIMPL; }

    HRESULT EX_module(IGenericEditorPluginInterface** module) override
    {
        if (!module)
            return E_FAIL;
        *module = m_addOn;
        return m_addOn ? S_OK : E_FAIL;
    }

private:
    static constexpr int kUserLFOEditor = 4;

    IClientServices* m_cs = nullptr;
    IMemAPI* m_memapi = nullptr;
    LFOAddOn* m_addOn = nullptr;
};
