/*
 * Builds the window from the tables of its form, then lays the step graph over the controls. The
 * constructor runs build before init, and no parameter is bound here, so the knobs hold their
 * start value until then.
 */
#include "addons/lfo/userLFO.h"

#include "addons/lfo/CUserLFO.h"
#include "addons/lfo/forms/UserLFOForm.h"
#include "widgets/CDial.h"
#include "widgets/CPopup.h"

using namespace UserLFOForms;

userLFO::userLFO(QWidget* parent, const char* name, Qt::WindowFlags fl) : QWidget(parent, fl)
{
    setObjectName(QString::fromLatin1(name ? name : "userLFO"));
    build();
    init();
}

userLFO::~userLFO() = default;

void userLFO::build()
{
    setMinimumSize(kWindowWidth, kWindowHeight);
    setMaximumSize(kWindowWidth, kWindowHeight);
    m_builder = std::make_unique<FormBuilder>(this, "userLFO", kKindDefaults);
    m_builder->setWindowBackground(kBackground);
    m_builder->addRows(kRows);
    for (CDial* knob : findChildren<CDial*>(QString(), Qt::FindDirectChildrenOnly))
        knob->setValue(kKnobStartValue);
    // Needs the rows in place, since it fetches the pattern popup from m_builder.
    languageChange();
    // The equal minimum and maximum set above hold the window at 376 by 465, even if the size hint
    // is larger.
    resize(QSize(kWindowWidth, kWindowHeight).expandedTo(minimumSizeHint()));
    m_builder->connectToWindow(kConnections);
    m_builder->setTabChain(kTabChain);
}

// The named addresses come with the rows, untranslated.
void userLFO::languageChange()
{
    setWindowTitle(tr(kCaption));
    m_builder->setTexts(kRows);
    m_builder->get<CPopup>(kPatternPopup)->setLabels(tr(kPatternLabels));
}

void userLFO::init()
{
    m_graph = new CUserLFO(this);
    m_graph->setGeometry(kGraphRect.x, kGraphRect.y, kGraphRect.w, kGraphRect.h);
}

IMemAPI* userLFO::memapi() const
{
    return nullptr;
}

QWidget* userLFO::find(const QString& name) const
{
    return m_builder->find(name);
}
