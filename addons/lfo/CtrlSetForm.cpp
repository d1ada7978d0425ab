#include "addons/lfo/CtrlSetForm.h"

#include "addons/lfo/LFOWindowLinks.h"

#include <QCoreApplication>

namespace {

const char* const kCompareSignal = SIGNAL(enterCompareMode(bool));
const char* const kCompareSlot = SLOT(OnEnterCompareMode(bool));

} // namespace

CtrlSetForm::CtrlSetForm(const CtrlSetFormTables& tables, QWidget* parent, const char* name, Qt::WindowFlags fl)
    : QWidget(parent, fl), m_tables(tables)
{
    setObjectName(QString::fromLatin1(name ? name : tables.className));
    setMinimumSize(tables.width, tables.height);
    setMaximumSize(tables.width, tables.height);
    m_builder = std::make_unique<FormBuilder>(this, tables.className, tables.kindDefaults);
    m_builder->setWindowBackground(tables.background);
    m_builder->setPalettes(tables.palettes);
    m_builder->addRows(tables.rows);
    languageChange();
    resize(QSize(tables.width, tables.height).expandedTo(minimumSizeHint()));
    m_builder->setTabChain(tables.tabChain);
    m_builder->applyAdjustments(tables.initAdjustments);
}

// Every control is a child of the window and goes with it.
CtrlSetForm::~CtrlSetForm() = default;

// The caption, and each control's null text and named address in the order
// of creation; the named addresses are set as written.
void CtrlSetForm::languageChange()
{
    setWindowTitle(QCoreApplication::translate(m_tables.className, m_tables.caption));
    m_builder->setTexts(m_tables.rows);
}

IMemAPI* CtrlSetForm::memapi() const
{
    return nullptr;
}

QWidget* CtrlSetForm::find(const QString& name) const
{
    return m_builder->find(name);
}

void CtrlSetForm::connectMemAPI()
{
    IMemAPI* api = memapi();
    if (!api)
        return;
    initComboBoxesFromMemAPI();
    LFOWindowLinks::linkOnce(*api, this, kCompareSignal, kCompareSlot);
    OnEnterCompareMode(LFOWindowLinks::compareModeOf(*api));
}

void CtrlSetForm::initComboBoxesFromMemAPI()
{
    LFOWindowLinks::initPopupLists(*this, memapi());
}

// Only the popups are on/off buttons and so greyed; sources, depths and
// numbers stay editable while comparing.
void CtrlSetForm::OnEnterCompareMode(bool on)
{
    if (memapi())
        LFOWindowLinks::greyOnOffButtons(*this, on);
}
