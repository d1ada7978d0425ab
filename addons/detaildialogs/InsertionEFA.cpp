#include "addons/detaildialogs/InsertionEFA.h"

#include <QTabWidget>

namespace {

const char* const kPageTitle = QT_TRANSLATE_NOOP("InsertionEFA", "INSERTION EFFECT 1");

} // namespace

// Row 1's fader once drew its background from its own origin; Qt 6 has no
// background origin, so it is set up like the other fifteen.
InsertionEFA::InsertionEFA(QWidget* parent, const char* name, bool modal, Qt::WindowFlags fl)
    : EffectForm(parent, name, modal, fl, "InsertionEFA", "kNormalCommonInsA", "kNrmInsA", 2545, kPageTitle)
{
    build();
}

void InsertionEFA::languageChange()
{
    setWindowTitle(tr("Insertion EF 1"));
    m_builder.setTexts(m_page.rows());
}

void InsertionEFA::init()
{
    m_builder.get<QTabWidget>(EffectPageRows::kTabWidget)->setTabText(0, tr(kPageTitle));
    m_page.addAddresses(*this);
}
