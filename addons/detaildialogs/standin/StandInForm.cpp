/*
 * Builds a fixed-size window with one tab page and a centred notice, as a base for detail forms.
 * The constructor creates the widgets and then has languageChange fill in their texts;
 * connectMemAPI later emits signalInitialise, then signalUpdateTabs.
 */
#include "addons/detaildialogs/standin/StandInForm.h"

#include <QLabel>
#include <QTabWidget>

namespace {

constexpr int kMargin = 8;

} // namespace

StandInForm::StandInForm(QWidget* parent, const char* name, bool modal, Qt::WindowFlags fl, const char* className,
                         QSize size)
    : DetailForm(parent, name, modal, fl, className)
{
    setFixedSize(size);
    m_tabWidget = new QTabWidget(this);
    m_tabWidget->setObjectName(QStringLiteral("tabWidget"));
    // A window of 487 by 339 gets a tab widget of 471 by 323.
    m_tabWidget->setGeometry(kMargin, kMargin, size.width() - 2 * kMargin, size.height() - 2 * kMargin);
    auto* page = new QWidget(m_tabWidget);
    page->setObjectName(QStringLiteral("tab"));
    m_notice = new QLabel(page);
    m_notice->setObjectName(QStringLiteral("noticeLabel"));
    m_notice->setAlignment(Qt::AlignCenter);
    m_notice->setWordWrap(true);
    // Measured from the tab widget, since the page is not laid out yet: 471 by 323 gives 439 by
    // 275.
    m_notice->setGeometry(kMargin, kMargin, m_tabWidget->width() - 4 * kMargin, m_tabWidget->height() - 6 * kMargin);
    m_tabWidget->addTab(page, QString());
    // Has to follow the creation of the tab and the label, as it writes to both. During
    // construction this runs the version of this class, not an override in a derived form.
    languageChange();
    init();
}

void StandInForm::connectMemAPI()
{
    if (!memapi())
        return;
    emit signalInitialise();
    emit signalUpdateTabs();
}

void StandInForm::languageChange()
{
    setWindowTitle(objectName());
    m_tabWidget->setTabText(0, tr("Detail"));
    m_notice->setText(tr("This window arrives in a later version of the editor."));
}

void StandInForm::init()
{
}
