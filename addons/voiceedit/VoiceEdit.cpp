/*
 * Builds the voice edit form and keeps it in step with the document. Construction needs the form
 * alone; the document is reached later through memapi(), and connectMemAPI() then creates the
 * notifiers, connects the document's signals and brings the window to the current buffer and
 * compare state. From there on document signals arrive in the slots, keyboard notes go out through
 * the memory interface, and clicks leave as signals.
 */
#include "addons/voiceedit/VoiceEdit.h"

#include "addons/shared/keyboard/CKeyboard.h"
#include "addons/shared/keyboard/KeyboardNote.h"
#include "addons/shared/voices/EditVoiceCaption.h"
#include "addons/voiceedit/forms/VoiceEditWindowForm.h"
#include "memapi/CSimpleNotifier.h"
#include "memapi/ITalvoVoiceData.h"
#include "widgets/CHotspotLabel.h"
#include "widgets/CNameEditor.h"
#include "widgets/COnOffButton.h"
#include "widgets/CPixmapSwitcher.h"
#include "widgets/CPopup.h"

#include <QCoreApplication>
#include <QHideEvent>
#include <QPalette>
#include <QShowEvent>
#include <QStackedWidget>
#include <QToolBar>
#include <QToolButton>

namespace {

// Translations of the caption text are looked up in this context and not under the class name, so
// a translation file has to list it there.
const char* const kDefaultContext = "@default";

const QColor kComparingNameColor(128, 128, 128);
const QColor kNameColor(0, 255, 255);

// Indexed by voice type: 0 normal, 1 drum, 2 plugin.
const char* const kNameEditors[VoiceEdit::kVoiceTypes] = {"cNameEditorNormal", "cNameEditorDrum", "cNameEditorPlugin"};
const char* const kToolBarButtons[] = {"StoreButton", "CompareButton"};

} // namespace

VoiceEdit::VoiceEdit(QWidget* parent, const char* name, Qt::WindowFlags flags) : QWidget(parent, flags)
{
    if (name)
        setObjectName(QString::fromLatin1(name));
    // The form comes first because the steps after it look up or connect its widgets.
    m_form.build(this);
    m_form.connectWindow();
    connectPlugChoices();
    // memapi() is still pure virtual while this constructor runs, so init() must not call it;
    // whatever needs the document belongs in connectMemAPI().
    init();
}

VoiceEdit::~VoiceEdit()
{
    destroy();
}

QString VoiceEdit::acceptedName(int type) const
{
    return type >= 0 && type < kVoiceTypes ? m_acceptedNames[type] : QString();
}

void VoiceEdit::init()
{
    m_acceptedNames = {};
    m_nameAcceptBusy = false;
    m_voiceType = 0;
    m_boardSelectionStale = true;
    m_boardSelection = -1;
    m_plugVoiceFollow = true;
    m_notifiers = {};
    m_form.get<CPopup>("cPlugMSB")->setSorted(true);
    m_form.get<CPopup>("cPlugLSB")->setSorted(true);
    const bool complete = m_form.layout(this);
    connectKeyboards();
    // The keyboards are connected either way, but the buttons are forwarded only after a complete
    // layout.
    if (complete)
        m_form.forwardButtons();
}

void VoiceEdit::connectKeyboards()
{
    for (CKeyboard* keyboard : m_form.keyboards()) {
        connect(keyboard, &CKeyboard::keyOn, this, &VoiceEdit::kbdOn);
        connect(keyboard, &CKeyboard::keyOff, this, &VoiceEdit::kbdOff);
    }
}

void VoiceEdit::destroy()
{
}

void VoiceEdit::OnClose()
{
}

void VoiceEdit::MonitorProgress()
{
}

QToolBar* VoiceEdit::GetAppToolBar()
{
    // No toolbar by default. UpdateUI() then stops after refreshing the caption.
    return nullptr;
}

ITalvoVoiceData* VoiceEdit::voiceData() const
{
    IMemAPI* api = memapi();
    QObject* document = api ? api->MAPI_qself() : nullptr;
    // The interface hands out the document as a plain QObject. The cast gives null for a missing
    // document as well as for one that lacks the voice interface, so callers need a single test.
    return dynamic_cast<ITalvoVoiceData*>(document);
}

void VoiceEdit::connectMemAPI()
{
    ITalvoVoiceData* data = voiceData();
    if (!data)
        return;
    // A document was found through memapi(), so the interface cannot be null here.
    IMemAPI& api = *memapi();
    createNotifiers(api);
    connectDocumentSignals(api, *data);
    for (const char* name : kNameEditors)
        m_form.get<CNameEditor>(name)->setValidator(nullptr);
    // The signals connected above report later changes, so the present buffer and compare state
    // are applied by hand. Without these two calls the window would keep its initial look until
    // the next change.
    OnEditBufferLoaded(-1, -1);
    OnEnterCompareMode(data->compareMode());
}

void VoiceEdit::createNotifiers(IMemAPI& api)
{
    for (int i = 0; i < kNotifierCount; ++i) {
        // Row i of the table belongs to enum value i, so the table must follow the order of
        // Notifier. A swapped row would leave a handler reading another parameter's notifier.
        const FormNotifier& row = VoiceEditForms::kNotifiers[i];
        // Puts the method code in front of the signature, as the SLOT macro does: kbdOn(int) would
        // become 1kbdOn(int). The macro itself cannot be used on a string read from a table. The
        // array has to live until Create() returns, as it is passed by pointer.
        const QByteArray slot = QByteArray::number(QSLOT_CODE) + row.slot;
        // The board type's notifier is made by the factory itself.
        CSimpleNotifier* prepared = i == kBoardType ? nullptr : new CSimpleNotifier(this, nullptr);
        m_notifiers[i] = CSimpleNotifier::Create(
            api, this, QString::fromLatin1(row.address), 0, slot.constData(), prepared, nullptr);
    }
}

void VoiceEdit::connectDocumentSignals(IMemAPI& api, ITalvoVoiceData& data)
{
    api.MAPI_signalSlot(SIGNAL(enterCompareMode(bool)), this, SLOT(OnEnterCompareMode(bool)), true);
    api.MAPI_signalSlot(SIGNAL(onDirty(bool)), this, SLOT(OnDirty(bool)), true);
    api.MAPI_signalSlot(SIGNAL(voiceStored(int, int)), this, SLOT(OnVoiceStored(int, int)), true);
    api.MAPI_signalSlot(SIGNAL(editBufferLoaded(short, short)), this, SLOT(OnEditBufferLoaded(short, short)), true);
    data.ObserveEditVoiceName();
    api.MAPI_signalSlot(
        SIGNAL(editVoiceNameChanged(QString, int)), this, SLOT(OnEditVoiceNameChanged(QString, int)), true);
}

void VoiceEdit::OnEnterCompareMode(bool on)
{
    // Without a memory interface the labels stay as they are, while the name editors and effect
    // lights below still follow the mode.
    if (memapi()) {
        for (CHotspotLabel* label : findChildren<CHotspotLabel*>())
            label->setEnabled(!on);
    }
    for (const char* name : kNameEditors) {
        auto* editor = m_form.get<CNameEditor>(name);
        editor->setReadOnly(on);
        QPalette palette = editor->palette();
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text})
            palette.setColor(role, on ? kComparingNameColor : kNameColor);
        editor->setPalette(palette);
    }
    for (const char* name : VoiceEditForms::kEffectLights)
        m_form.get<COnOffButton>(name)->setEnabled(!on);
    m_plugVoiceFollow = !on;
}

void VoiceEdit::UpdateCaption()
{
    ITalvoVoiceData* data = voiceData();
    if (!data)
        return;
    setWindowTitle(editVoiceCaption(*data, QCoreApplication::translate(kDefaultContext, "Common")));
}

void VoiceEdit::UpdateUI()
{
    UpdateCaption();
    QToolBar* toolBar = GetAppToolBar();
    if (!toolBar)
        return;
    for (const char* name : kToolBarButtons) {
        // A toolbar without one of these buttons is accepted. The button is made visible, but its
        // enabled state is left alone.
        if (auto* button = toolBar->findChild<QToolButton*>(QLatin1String(name)))
            button->show();
    }
}

void VoiceEdit::showEvent(QShowEvent* event)
{
    if (event)
        UpdateUI();
    QWidget::showEvent(event);
}

void VoiceEdit::hideEvent(QHideEvent* event)
{
    if (event)
        OnClose();
    QWidget::hideEvent(event);
}

// The argument is not needed, as the caption is built from the document itself.
void VoiceEdit::OnDirty(bool /*dirty*/)
{
    UpdateUI();
}

void VoiceEdit::OnVoiceStored(int /*bank*/, int /*voice*/)
{
    UpdateUI();
}

void VoiceEdit::languageChange()
{
    m_form.setTexts(this);
}

CNameEditor* VoiceEdit::nameEditor(int type) const
{
    // A type outside 0 to 2 gives null, so callers have to test the result.
    return type >= 0 && type < kVoiceTypes ? m_form.get<CNameEditor>(kNameEditors[type]) : nullptr;
}

void VoiceEdit::kbdOn(int note)
{
    // Notes go straight to the memory interface, without the voiceData() lookup.
    KeyboardNote::Send(memapi(), KeyboardNote::kOn, note);
}

void VoiceEdit::kbdOff(int note)
{
    KeyboardNote::Send(memapi(), KeyboardNote::kOff, note);
}

void VoiceEdit::slotEmpty(int /*value*/)
{
}

void VoiceEdit::routingSelectNormal_valueChanged(int value)
{
    showRouting("routingDisplayNormal", value);
}

void VoiceEdit::routingSelectDrum_valueChanged(int value)
{
    showRouting("routingDisplayDrum", value);
}

void VoiceEdit::routingSelectPlugin_valueChanged(int value)
{
    showRouting("routingDisplayPlugin", value);
}

// Shared by the three routing slots. The value serves unchanged as the image number, so the images
// must be in the order of the routing values.
void VoiceEdit::showRouting(const char* display, int value)
{
    m_form.get<CPixmapSwitcher>(display)->setCurrentImage(value);
}

void VoiceEdit::cHotspotLabelArpeggioBankType_hotspotClicked()
{
    emit openArpeggioSelect();
}

void VoiceEdit::cHotspotLabelAuditionPhraseNormal_hotspotClicked()
{
    emit openPhraseListNormal();
}

void VoiceEdit::cHotspotLabelAuditionPhraseDrum_hotspotClicked()
{
    emit openPhraseListDrum();
}

void VoiceEdit::cHotspotLabelAuditionPhrasePlugin_hotspotClicked()
{
    emit openPhraseListPlugin();
}

void VoiceEdit::butt_normal_elt_1_clicked()
{
    // Elements count from 1 here, unlike the zero-based server channels.
    emit detailClick(1);
}

void VoiceEdit::butt_normal_elt_2_clicked()
{
    emit detailClick(2);
}

void VoiceEdit::butt_normal_elt_3_clicked()
{
    emit detailClick(3);
}

void VoiceEdit::butt_normal_elt_4_clicked()
{
    emit detailClick(4);
}

void VoiceEdit::butt_plugin_details_clicked()
{
    emit pluginDetailClick();
}

void VoiceEdit::cOnOffButtonKeyDrum_clicked()
{
    emit openDrumKeyEditor();
}

void VoiceEdit::cOnOffButtonCtrlDrum_clicked()
{
    emit clickDrumCtrlSet();
}

void VoiceEdit::cOnOffButtonCtrlPlugin_clicked()
{
    emit clickPluginCtrlSet();
}
