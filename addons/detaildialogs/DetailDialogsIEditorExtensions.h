#pragma once

#include "addons/detaildialogs/DetailDialogsPopulationHelper.h"
#include "addons/detaildialogs/DetailDialogsSlotHelper.h"
#include "memapi/IClientServices.h"
#include "memapi/IEditorExtensions.h"
#include "memapi/IGenericEditorPluginInterface.h"
#include "memapi/IMemAPI.h"

#include <QString>
#include <QWidget>

// (frame helper) placeholder until the frame helper lands.
template <class T>
class DetailDialogsIEditorExtensions : public T, public IEditorExtensions {
public:
    DetailDialogsIEditorExtensions(IGenericEditorPluginInterface* module, IClientServices* cs,
                                   DetailDialogsPopulationHelper::EditorType editorType, QWidget* parent,
                                   const char* name, const QString& title)
        : T(parent, name, false, {}), m_module(module), m_cs(cs), m_editorType(editorType)
    {
        Q_UNUSED(title);
    }

    IMemAPI* memapi() const override { return m_memapi; }
    HRESULT ppd_save(QVariant*) override { return S_OK; }
    HRESULT ppd_load(const QVariant*) override { return S_OK; }
    HRESULT EX_postInitialize(IMemAPI*) override { return S_OK; }
    HRESULT EX_execute() override { return S_OK; }
    HRESULT EX_module(IGenericEditorPluginInterface**) override { return E_FAIL; }

private:
    IMemAPI* m_memapi = nullptr;
    IGenericEditorPluginInterface* m_module;
    IClientServices* m_cs;
    DetailDialogsPopulationHelper::EditorType m_editorType;
};
