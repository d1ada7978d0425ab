#include "addons/lfo/Plugin_CtrlSet.h"

#include "addons/lfo/LFOWindowLinks.h"
#include "addons/lfo/forms/PluginCtrlSetForm.h"

using namespace PluginCtrlSetForms;

namespace {

const char* const kCompareSignal = SIGNAL(enterCompareMode(bool));
const char* const kCompareSlot = SLOT(OnEnterCompareMode(bool));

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
    LFOWindowLinks::linkOnce(*api, this, kCompareSignal, kCompareSlot);
    OnEnterCompareMode(LFOWindowLinks::compareModeOf(*api));
}

// Only the popups are greyed: the source buttons, dials and number boxes
// are left as they are.
void Plugin_CtrlSet::OnEnterCompareMode(bool on)
{
    if (memapi())
        LFOWindowLinks::greyOnOffButtons(*this, on);
}

void Plugin_CtrlSet::initComboBoxesFromMemAPI()
{
    LFOWindowLinks::initPopupLists(*this, memapi());
}
