/*
 * Shrinks a tab bar's font step by step until the bar's size hint fits the room it is given,
 * starting each time from the tab widget's own font. The constructor watches both widgets: a
 * resize, show, font or language change of the tab widget refits to that widget's width, and a
 * resize of the bar refits to the bar's own width if its tabs are still cut. Both kinds of event
 * are then passed on to QObject.
 */
#include "addons/shared/formbuilder/TabBarFit.h"

#include "widgets/ControlLook.h"

#include <QEvent>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>

namespace {

constexpr qreal kPointStep = 0.25;

// Leaves the tried font on the bar, since the size hint depends on it; fitTo() sets the final one.
int barWidth(QTabBar& bar, const QFont& font)
{
    bar.setFont(font);
    return bar.sizeHint().width();
}

} // namespace

TabBarFit::TabBarFit(QTabWidget* tabs) : QObject(tabs), m_tabs(tabs), m_bar(tabs->tabBar())
{
    tabs->installEventFilter(this);
    m_bar->installEventFilter(this);
    fit();
}

void TabBarFit::fit()
{
    fitTo(m_tabs->width());
}

void TabBarFit::fitTo(int room)
{
    QTabBar& bar = *m_bar;
    const QFont windowFont = m_tabs->font();
    QFont fitting = windowFont;
    while (barWidth(bar, fitting) > room && fitting.pointSizeF() > NS_ControlLook::kMinTextPointSize)
        fitting.setPointSizeF(std::max(fitting.pointSizeF() - kPointStep, NS_ControlLook::kMinTextPointSize));
    // An empty font follows the window's again.
    bar.setFont(fitting == windowFont ? QFont() : fitting);
}

bool TabBarFit::barCut() const
{
    return m_bar->isVisible() && m_bar->sizeHint().width() > m_bar->width();
}

bool TabBarFit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_bar) {
        // Once at the smallest size nothing is gained: no refitting, so
        // the fonts it tries cause no further layout.
        if (event->type() == QEvent::Resize && barCut()
            && m_bar->font().pointSizeF() > NS_ControlLook::kMinTextPointSize)
            fitTo(m_bar->width());
        return QObject::eventFilter(watched, event);
    }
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
