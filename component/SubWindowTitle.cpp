#include "component/SubWindowTitle.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMdiSubWindow>
#include <QStyle>
#include <QStyleOptionTitleBar>

#include <algorithm>

namespace NS_SubWindowTitle {

namespace {

// Room the style gives the label when the frame is this wide.
int labelWidth(const QMdiSubWindow& frame, const QString& title)
{
    QStyleOptionTitleBar option;
    option.initFrom(&frame);
    option.text = title;
    option.icon = frame.windowIcon();
    option.titleBarFlags = frame.windowFlags();
    option.titleBarState = frame.windowState();
    option.subControls = QStyle::SC_All;
    const int height = frame.style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, &frame);
    option.rect = QRect(0, 0, frame.width(), height);
    return frame.style()->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarLabel, &frame).width();
}

// The frame may draw its title in its own font or in the application's font
// for title bars, and styles draw it bold: room for the widest of these.
int titleWidth(const QMdiSubWindow& frame, const QString& title)
{
    int width = 0;
    for (QFont font : {frame.font(), QApplication::font("QMdiSubWindowTitleBar")}) {
        font.setBold(true);
        width = std::max(width, QFontMetrics(font).horizontalAdvance(title));
    }
    return width;
}

// Styles keep a margin inside the label (the default one 7 pixels a side)
// and elide against what is left.
constexpr int kSlack = 16;

} // namespace

int missingWidth(const QMdiSubWindow& frame, const QString& title)
{
    if (title.isEmpty())
        return 0;
    return std::max(0, titleWidth(frame, title) + kSlack - labelWidth(frame, title));
}

void widenToShowTitle(QMdiSubWindow& frame)
{
    const int missing = missingWidth(frame, frame.windowTitle());
    if (missing <= 0)
        return;
    // As a minimum, so that a later placement (a saved layout, the host's own)
    // cannot narrow the frame again.
    frame.setMinimumWidth(frame.width() + missing);
    frame.resize(frame.width() + missing, frame.height());
}

} // namespace NS_SubWindowTitle
