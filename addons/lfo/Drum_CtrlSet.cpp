#include "addons/lfo/Drum_CtrlSet.h"

#include "addons/lfo/LFOWindowLinks.h"
#include "addons/lfo/forms/DrumCtrlSetForm.h"

using namespace DrumCtrlSetForms;

namespace {

const char* const kCompareSignal = SIGNAL(enterCompareMode(bool));
const char* const kCompareSlot = SLOT(OnEnterCompareMode(bool));

} // namespace

Drum_CtrlSet::Drum_CtrlSet(QWidget* parent, const char* name, Qt::WindowFlags fl) : QWidget(parent, fl)
{
    setObjectName(QString::fromLatin1(name ? name : "Drum_CtrlSet"));
    setMinimumSize(kWindowWidth, kWindowHeight);
    setMaximumSize(kWindowWidth, kWindowHeight);
    m_builder = std::make_unique<FormBuilder>(this, "Drum_CtrlSet", kKindDefaults);
    m_builder->setWindowBackground(kBackground);
    m_builder->setPalettes(kPalettes);
    m_builder->addRows(kRows);
    languageChange();
    resize(QSize(kWindowWidth, kWindowHeight).expandedTo(minimumSizeHint()));
    m_builder->setTabChain(kTabChain);
    init();
}

Drum_CtrlSet::~Drum_CtrlSet()
{
    destroy();
}

// The caption, and each control's null text and named address in the order
// of creation.
void Drum_CtrlSet::languageChange()
{
    setWindowTitle(tr(kCaption));
    m_builder->setTexts(kRows);
}

// Each set offers nine sources: RB goes, FC1 and FC2 take the device's
// numbers, AS1 and AS2 close up.
void Drum_CtrlSet::init()
{
    m_builder->applyAdjustments(kInitAdjustments);
}

// Every control is a child of the window; nothing else needs tearing down.
void Drum_CtrlSet::destroy()
{
}

IMemAPI* Drum_CtrlSet::memapi() const
{
    return nullptr;
}

QWidget* Drum_CtrlSet::find(const QString& name) const
{
    return m_builder->find(name);
}

void Drum_CtrlSet::connectMemAPI()
{
    IMemAPI* api = memapi();
    if (!api)
        return;
    initComboBoxesFromMemAPI();
    LFOWindowLinks::linkOnce(*api, this, kCompareSignal, kCompareSlot);
    OnEnterCompareMode(LFOWindowLinks::compareModeOf(*api));
}

void Drum_CtrlSet::initComboBoxesFromMemAPI()
{
    LFOWindowLinks::initPopupLists(*this, memapi());
}

// Only the destination popups are on/off buttons; sources and depths stay
// editable while comparing.
void Drum_CtrlSet::OnEnterCompareMode(bool on)
{
    if (memapi())
        LFOWindowLinks::greyOnOffButtons(*this, on);
}
