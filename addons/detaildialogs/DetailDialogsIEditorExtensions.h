#pragma once

#include "addons/detaildialogs/DetailDialogsPopulationHelper.h"
#include "addons/detaildialogs/DetailDialogsSlotHelper.h"
#include "addons/detaildialogs/DetailForm.h"
#include "memapi/IClientServices.h"
#include "memapi/IEditorExtensions.h"
#include "memapi/IGenericEditorPluginInterface.h"
#include "memapi/IMemAPI.h"
#include "memapi/ITalvoVoiceData.h"

#include <QByteArray>
#include <QCloseEvent>
#include <QColor>
#include <QLabel>
#include <QMetaObject>
#include <QPalette>
#include <QRegularExpression>
#include <QString>
#include <QWidget>

#include <memory>

namespace DetailDialogsFrame {

// Labels whose text is a named address: two hex digits, "k", and "/k" later on.
inline void mapAddressLabels(DetailForm& form)
{
    static const QRegularExpression address(QStringLiteral("^[0-9a-fA-F][0-9a-fA-F]k.*/k"));
    // Depth first, children in creation order; an entry made earlier stays.
    for (const QLabel* label : form.findChildren<QLabel*>()) {
        const QString text = label->text();
        if (address.match(text).hasMatch())
            form.insertAddress(label->objectName(), text);
    }
}

// The same nine connections on every form; a form declares only the signals
// it sends, and a missing one is passed over without Qt's warning.
inline void connectHelpers(DetailForm& form, QObject* populationHelper, QObject* slotHelper)
{
    struct Connection {
        const char* signal;
        bool toPopulationHelper;
        const char* slot;
    };
    static constexpr Connection kConnections[] = {
        {"signalInitialise()", true, "slotInitialise()"},
        {"signalRegisterNotifier(QString,bool)", true, "slotRegisterNotifier(QString,bool)"},
        {"signalSetEditChannel(int)", true, "slotSetEditChannel(int)"},
        {"signalUpdateTabs()", true, "slotUpdateTabs()"},
        {"signalArpTypeSelect()", false, "slotArpTypeSelect()"},
        {"signalArpSFAssignTypeSelect(int)", false, "slotArpSFAssignTypeSelect(int)"},
        {"signalWaveTypeSelect(int)", false, "slotWaveTypeSelect(int)"},
        {"signalDrumWaveTypeSelect()", false, "slotDrumWaveTypeSelect()"},
        {"signalDrumVoiceSelect()", false, "slotDrumVoiceSelect()"},
    };
    for (const Connection& connection : kConnections) {
        if (form.metaObject()->indexOfSignal(connection.signal) < 0)
            continue;
        QObject* receiver = connection.toPopulationHelper ? populationHelper : slotHelper;
        QObject::connect(&form, QByteArray("2") + connection.signal, receiver, QByteArray("1") + connection.slot);
    }
}

} // namespace DetailDialogsFrame

// Makes a detail form an editor window of the window server: the form first,
// whole, then the window interface. The window owns its two helpers; the
// form reaches the memory interface only through memapi(), null until the
// window server binds the window.
template <class T>
class DetailDialogsIEditorExtensions : public T, public IEditorExtensions {
public:
    // The title is not read: each form sets its own caption.
    DetailDialogsIEditorExtensions(IGenericEditorPluginInterface* module, IClientServices* cs,
                                   DetailDialogsPopulationHelper::EditorType editorType, QWidget* parent,
                                   const char* name, const QString& title)
        : T(parent, name, false, {}), m_module(module), m_cs(cs), m_editorType(editorType)
    {
        Q_UNUSED(title);
        this->setAttribute(Qt::WA_DeleteOnClose);
        DetailDialogsFrame::mapAddressLabels(*this);
        m_slotHelper = std::make_unique<DetailDialogsSlotHelper>(m_cs);
        m_populationHelper = std::make_unique<DetailDialogsPopulationHelper>(this);
        m_populationHelper->setAddressLookupTable(&this->addressLookupTable());
        DetailDialogsFrame::connectHelpers(*this, m_populationHelper.get(), m_slotHelper.get());
    }

    IMemAPI* memapi() const override { return m_memapi; }

    HRESULT ppd_save(QVariant*) override { return S_OK; }
    HRESULT ppd_load(const QVariant*) override { return S_OK; }

    // Binds the window once per memory interface. A null one binds nothing
    // and leaves a bound window as it is.
    HRESULT EX_postInitialize(IMemAPI* api) override
    {
        if (!api || api == m_memapi)
            return S_OK;
        m_memapi = api;
        // Both before the form's first signal reaches the helper.
        m_populationHelper->setMemAPI(api);
        m_populationHelper->setEditorType(m_editorType);
        api->MAPI_assignServer(this, 0);
        this->connectMemAPI();
        this->setAutoFillBackground(true);
        QPalette palette = this->palette();
        palette.setColor(this->backgroundRole(), QColor(192, 192, 192));
        this->setPalette(palette);
        api->MAPI_signalSlot(
            "2editBufferLoaded(short,short)", m_populationHelper.get(), "1slotOnEditBufferLoaded(short,short)", true);
        return S_OK;
    }

    HRESULT EX_execute() override
    {
        this->execute();
        return S_OK;
    }

    HRESULT EX_module(IGenericEditorPluginInterface** module) override
    {
        if (!module)
            return E_FAIL;
        *module = m_module;
        return m_module ? S_OK : E_FAIL;
    }

    DetailDialogsPopulationHelper::EditorType editorType() const { return m_editorType; }

protected:
    // The window keeps the addresses and texts the form set when it was built.
    void languageChange() override {}

    // A board window tells the document that its board's window is gone.
    // Accepted without the dialog's own handling, which would reject it.
    void closeEvent(QCloseEvent* event) override
    {
        if (m_editorType == DetailDialogsPopulationHelper::NativeEditor)
            reportBoardClosing();
        event->accept();
    }

private:
    // Board window names begin with the nine characters of the board's name.
    static constexpr int kBoardNameLength = 9;

    void reportBoardClosing() const
    {
        QObject* document = m_memapi ? m_memapi->MAPI_qself() : nullptr;
        if (auto* voiceData = dynamic_cast<ITalvoVoiceData*>(document))
            voiceData->NP_editorClosing(this->objectName().left(kBoardNameLength));
    }

    IMemAPI* m_memapi = nullptr;
    IGenericEditorPluginInterface* m_module;
    IClientServices* m_cs;
    // Declared in this order so the population helper goes first, then the
    // slot helper, then the form.
    std::unique_ptr<DetailDialogsSlotHelper> m_slotHelper;
    std::unique_ptr<DetailDialogsPopulationHelper> m_populationHelper;
    DetailDialogsPopulationHelper::EditorType m_editorType;
};
