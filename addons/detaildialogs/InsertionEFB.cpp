#include "addons/detaildialogs/InsertionEFB.h"

#include <QTabWidget>

#include <utility>

namespace {

const char* const kPageTitle = QT_TRANSLATE_NOOP("InsertionEFB", "INSERTION EFFECT 2");

} // namespace

InsertionEFB::InsertionEFB(QWidget* parent, const char* name, bool modal, Qt::WindowFlags fl)
    : EffectForm(parent, name, modal, fl, "InsertionEFB", "kNormalCommonInsB", "kNrmInsB", 2611, kPageTitle)
{
    // This page was drawn apart from the first insertion effect's: one
    // number label stands a pixel to the left, and row 6's name label was
    // made before row 5's.
    m_page.numberLabel(7).rect.x = 14;
    std::swap(m_page.nameLabel(5), m_page.nameLabel(6));
    build();
}

void InsertionEFB::languageChange()
{
    setWindowTitle(tr("Insertion EF 2"));
    m_builder.setTexts(m_page.rows());
}

void InsertionEFB::init()
{
    m_builder.get<QTabWidget>(EffectPageRows::kTabWidget)->setTabText(0, tr(kPageTitle));
    m_page.addAddresses(*this);
}
