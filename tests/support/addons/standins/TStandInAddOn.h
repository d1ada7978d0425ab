#pragma once

#include "addons/shared/addon/TAddOnObject.h"
#include "memapi/IGenericEditorPluginInterface.h"
#include "tests/support/addons/standins/TStandInEditor.h"
#include "tests/support/addons/standins/standins_global.h"

#include <QUuid>

#include <map>

// The editors of an add-on by index; the count is the highest index, and an
// index without a row has no record.
using TStandInEditors = std::map<int, TStandInEditor>;

// The add-on object of a stand-in: its editors come from a table, each window
// is a plain window or dialog that binds itself in EX_postInitialize.
class TStandInAddOn : public TAddOnObject {
public:
    TStandInAddOn(const QUuid& module, TStandInEditors editors);

    HRESULT GP_initialize(IMemAPI* memApi, IClientServices* cs) override;
    HRESULT GP_uiEvent(unsigned int event) override;
    int GP_editorCount(HRESULT* err) override;
    TGP_Information* GP_inforamtion(int editorIndex, HRESULT* err) override;
    QWidget* GP_create(int editorId, HRESULT* err) override;
    IEditorExtensions* GP_extension(QWidget* window, HRESULT* err) override;

    const QUuid& module() const { return m_module; }
    IMemAPI* memApi() const { return m_memApi; }
    IClientServices* services() const { return m_services; }

protected:
    ~TStandInAddOn() override = default;
    // Runs at the end of GP_initialize, with the memory interface kept.
    virtual void initialized() {}
    virtual void uiEvent(unsigned int) {}

private:
    const TStandInEditor* editorById(int editorId) const;

    const QUuid m_module;
    const TStandInEditors m_editors;
    IMemAPI* m_memApi = nullptr;
    IClientServices* m_services = nullptr;
};

// The creator of a window class made from its add-on alone.
template <class Window>
QWidget* createWindow(TStandInAddOn& addOn, const TStandInEditor&)
{
    return new Window(addOn);
}

// The factory every stand-in library exports.
#define VORN_STANDIN_FACTORY(expression)                                                                               \
  extern "C" STANDINS_EXPORT IGenericEditorPluginInterface* talvo_vorn_diz_factory()                                   \
  {                                                                                                                    \
    return expression;                                                                                                 \
  }
