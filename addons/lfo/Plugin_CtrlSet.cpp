#include "addons/lfo/Plugin_CtrlSet.h"

#include "addons/lfo/forms/PluginCtrlSetTables.h"
#include "addons/shared/NS_TalvoUtils.h"
#include "memapi/ITalvoVoiceData.h"
#include "widgets/COnOffButton.h"
#include "widgets/CPopup.h"
#include "widgets/CPullDownMenu.h"

#include <QMetaObject>

using namespace PluginCtrlSetForms;

namespace {

// In the coded form the interface connects by: "2" a signal, "1" a slot.
constexpr const char* kCompareSignal = "2enterCompareMode(bool)";
constexpr const char* kCompareSlot = "1OnEnterCompareMode(bool)";

// The document is the interface's Qt object; a window bound without one
// takes compare mode as off.
ITalvoVoiceData* voiceDataOf(const IMemAPI& api)
{
    return dynamic_cast<ITalvoVoiceData*>(api.MAPI_qself());
}

bool offersCompareSignal(const QObject* document)
{
    return document
           && document->metaObject()->indexOfSignal(QMetaObject::normalizedSignature(kCompareSignal + 1).constData())
                  >= 0;
}

} // namespace

Plugin_CtrlSet::Plugin_CtrlSet(QWidget* parent, const char* name, Qt::WindowFlags fl) : QWidget(parent, fl)
{
    setObjectName(QString::fromLatin1(name ? name : "Plugin_CtrlSet"));
    setMinimumSize(kWindowWidth, kWindowHeight);
    setMaximumSize(kWindowWidth, kWindowHeight);
    m_builder = std::make_unique<FormBuilder>(this, "Plugin_CtrlSet", kKindDefaults);
    m_builder->setWindowBackground(kBackground);
    m_builder->setPalettes(kPalettes);
    m_builder->addRows(kRows);
    languageChange();
    resize(QSize(kWindowWidth, kWindowHeight).expandedTo(minimumSizeHint()));
    m_builder->setTabChain(kTabChain);
    init();
}

Plugin_CtrlSet::~Plugin_CtrlSet()
{
    destroy();
}

// The caption is translated; the named addresses are set as written.
void Plugin_CtrlSet::languageChange()
{
    setWindowTitle(tr(kCaption));
    m_builder->setTexts(kRows);
}

void Plugin_CtrlSet::init()
{
    m_builder->applyAdjustments(kInitAdjustments);
}

// Every control is a child of the window and goes with it.
void Plugin_CtrlSet::destroy()
{
}

IMemAPI* Plugin_CtrlSet::memapi() const
{
    return nullptr;
}

QWidget* Plugin_CtrlSet::find(const QString& name) const
{
    return m_builder->find(name);
}

void Plugin_CtrlSet::connectMemAPI()
{
    IMemAPI* api = memapi();
    if (!api)
        return;
    initComboBoxesFromMemAPI();
    connectCompareMode(*api);
    ITalvoVoiceData* data = voiceDataOf(*api);
    OnEnterCompareMode(data && data->compareMode());
}

// The interface connects by name and knows no unique connections: the link
// is broken first, so a window bound again is still called once per change.
void Plugin_CtrlSet::connectCompareMode(IMemAPI& api)
{
    if (!offersCompareSignal(api.MAPI_qself()))
        return;
    api.MAPI_signalSlot(kCompareSignal, this, kCompareSlot, false);
    api.MAPI_signalSlot(kCompareSignal, this, kCompareSlot, true);
}

// Only the popups are greyed: the source buttons, dials and number boxes
// are left as they are.
void Plugin_CtrlSet::OnEnterCompareMode(bool on)
{
    if (!memapi())
        return;
    for (COnOffButton* button : findChildren<COnOffButton*>())
        button->setEnabled(!on);
}

void Plugin_CtrlSet::initComboBoxesFromMemAPI()
{
    if (IMemAPI* api = memapi()) {
        const QObjectList descendants = findChildren<QObject*>();
        NS_TalvoUtils::initMenus<CPullDownMenu>(api, &descendants, &CPullDownMenu::setMenuItemList);
        NS_TalvoUtils::initMenus<CPopup>(api, &descendants, &CPopup::setLabels);
    }
    update();
}
