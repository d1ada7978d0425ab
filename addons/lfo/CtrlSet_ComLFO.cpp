/*
 * Builds the window from the form tables at a fixed size, then lays the envelope graph on top. The
 * constructor runs build() before init(), because init() applies its adjustments through the
 * m_builder that build() creates. Nothing is bound here: memapi() answers null and
 * openUserLFOEditor() does nothing until a derived class overrides them.
 */
#include "addons/lfo/CtrlSet_ComLFO.h"

#include "addons/lfo/CCommonLFO.h"
#include "addons/lfo/forms/CtrlSetComLFOForm.h"
#include "widgets/COnOffButton.h"

using namespace CtrlSetComLFOForms;

CtrlSet_ComLFO::CtrlSet_ComLFO(QWidget* parent, const char* name, Qt::WindowFlags fl) : QWidget(parent, fl)
{
    setObjectName(QString::fromLatin1(name ? name : "CtrlSet_ComLFO"));
    build();
    init();
}

CtrlSet_ComLFO::~CtrlSet_ComLFO()
{
    destroy();
}

void CtrlSet_ComLFO::build()
{
    setMinimumSize(kWindowWidth, kWindowHeight);
    setMaximumSize(kWindowWidth, kWindowHeight);
    m_builder = std::make_unique<FormBuilder>(this, "CtrlSet_ComLFO", kKindDefaults);
    m_builder->setWindowBackground(kBackground);
    m_builder->setPalettes(kPalettes);
    m_builder->addRows(kRows);
    languageChange();
    resize(QSize(kWindowWidth, kWindowHeight).expandedTo(minimumSizeHint()));
    // The slot is virtual and calls the virtual openUserLFOEditor(), so a click reaches a derived
    // class's override although the connection is made here.
    connect(m_builder->get<COnOffButton>("cOnOffButton1"),
            &COnOffButton::clicked,
            this,
            &CtrlSet_ComLFO::cOnOffButtonUserLFO_clicked);
    m_builder->setTabChain(kTabChain);
}

void CtrlSet_ComLFO::languageChange()
{
    setWindowTitle(tr(kDesignCaption));
    m_builder->setTexts(kRows);
}

void CtrlSet_ComLFO::init()
{
    // connectMemAPI() and OnEnterCompareMode() use the graph without a null check, so it has to
    // exist before either runs.
    commonLFO = new CCommonLFO(this);
    commonLFO->setGeometry(kGraphRect.x, kGraphRect.y, kGraphRect.w, kGraphRect.h);
    commonLFO->show();
    ctrlBoxSwNotifiers.fill(nullptr);
    lfoBoxSwNotifiers.fill(nullptr);
    tempoSyncNotifier = nullptr;
    buttonsReady = 0;
    m_builder->applyAdjustments(kInitAdjustments);
}

// Nothing of the window's own needs tearing down: every control, notifier
// and the graph are its children.
void CtrlSet_ComLFO::destroy()
{
}

IMemAPI* CtrlSet_ComLFO::memapi() const
{
    return nullptr;
}

// The window template opens the User LFO window; the bare form cannot.
void CtrlSet_ComLFO::openUserLFOEditor()
{
}

QWidget* CtrlSet_ComLFO::find(const QString& name) const
{
    return m_builder->find(name);
}
