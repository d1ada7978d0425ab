#pragma once

#include "addons/shared/formbuilder/CaptionFit.h"
#include "memapi/IClientServices.h"
#include "memapi/IEditorExtensions.h"
#include "memapi/ModuleIdentifiers.h"

#include <QUuid>
#include <QWidget>

class IGenericEditorPluginInterface;
class IMemAPI;

// A dialog form T as an editor of the window server: it keeps the memory
// interface the form reaches through memapi(), and runs the form's execute()
// when the window server executes the editor. The dialogs are modal and end
// themselves, so nothing of them is kept in the window layout.
template <class T>
class DialogsIEditorExtensions : public T, public IEditorExtensions {
public:
    // A title bar with the system menu and the close button only. Closing
    // hides the dialog; the form deletes it once its run has ended.
    static constexpr Qt::WindowFlags kWindowFlags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                                    | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

    // The caption is the form's own; the one of the editor table is not used.
    DialogsIEditorExtensions(IGenericEditorPluginInterface* module, IClientServices* services, QWidget* parent,
                             const char* name, const QString& /*caption*/)
        : T(parent, name, true, kWindowFlags), m_module(module), m_services(services)
    {
        new CaptionFit(this);
    }

    HRESULT ppd_save(QVariant*) override { return S_OK; }
    HRESULT ppd_load(const QVariant*) override { return S_OK; }
    // The form binds itself to the memory interface when it runs.
    HRESULT EX_postInitialize(IMemAPI* memApi) override
    {
        if (memapi() != memApi)
            m_memApi = memApi;
        return S_OK;
    }
    // The form's run ends the dialog; its result is the form's own business.
    HRESULT EX_execute() override
    {
        T::execute();
        return S_OK;
    }
    HRESULT EX_module(IGenericEditorPluginInterface** out) override
    {
        if (!out)
            return E_FAIL;
        *out = m_module;
        return m_module ? S_OK : E_FAIL;
    }

    virtual IMemAPI* memapi() const { return m_memApi; }

    // Opens the setup dialog over this one.
    virtual void setupDialog()
    {
        if (!m_services)
            return;
        QWidget* window = nullptr;
        m_services->CS_openEditor(DialogsModule::guid, kSetupDialog, &window, nullptr, true);
    }

private:
    static constexpr int kSetupDialog = 5;

    IGenericEditorPluginInterface* m_module;
    IClientServices* m_services;
    IMemAPI* m_memApi = nullptr;
};
