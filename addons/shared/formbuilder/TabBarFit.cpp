#include "addons/shared/formbuilder/TabBarFit.h"

#include "widgets/ControlLook.h"

#include <QEvent>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>

namespace {

constexpr qreal kPointStep = 0.25;

int barWidth(QTabBar& bar, const QFont& font)
{
    bar.setFont(font);
    return bar.sizeHint().width();
}

} // namespace

TabBarFit::TabBarFit(QTabWidget* tabs) : QObject(tabs), m_tabs(tabs)
{
    tabs->installEventFilter(this);
    fit();
}

void TabBarFit::fit()
{
    QTabBar& bar = *m_tabs->tabBar();
    const QFont windowFont = m_tabs->font();
    QFont fitting = windowFont;
    while (barWidth(bar, fitting) > m_tabs->width() && fitting.pointSizeF() > NS_ControlLook::kMinTextPointSize)
        fitting.setPointSizeF(std::max(fitting.pointSizeF() - kPointStep, NS_ControlLook::kMinTextPointSize));
    // An empty font follows the window's again.
    bar.setFont(fitting == windowFont ? QFont() : fitting);
}

bool TabBarFit::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Resize:
    case QEvent::FontChange:
    case QEvent::Show:
    case QEvent::LanguageChange:
        fit();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
