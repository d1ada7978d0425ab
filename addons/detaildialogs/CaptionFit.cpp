/*
 * Shrinks each added caption's font in quarter-point steps until its text fits the label or the
 * size is down to one point.
 */
#include "addons/detaildialogs/CaptionFit.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QWidget>

namespace {

constexpr qreal kPointStep = 0.25;
constexpr qreal kSmallestPoints = 1;

} // namespace

CaptionFit::CaptionFit(const QWidget& window) : m_window(window)
{
}

void CaptionFit::add(QLabel* caption)
{
    m_captions.append(caption);
}

void CaptionFit::fit() const
{
    for (QLabel* caption : m_captions) {
        // Starting from the window's font each time lets a caption grow back when there is room.
        QFont fitting = m_window.font();
        const int room = caption->contentsRect().width();
        // A font sized in pixels reports -1 points, which ends the loop at once.
        while (QFontMetricsF(fitting).horizontalAdvance(caption->text()) > room
               && fitting.pointSizeF() > kSmallestPoints)
            fitting.setPointSizeF(fitting.pointSizeF() - kPointStep);
        // An empty font follows the window's again.
        caption->setFont(fitting == m_window.font() ? QFont() : fitting);
    }
}
