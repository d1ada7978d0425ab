/*
 * Paints three lettered marks as a filled shape with a word centred on it. Each function draws its
 * shape first and then calls letter, which shrinks the bold panel font until the word fits the box
 * it is given. Pen, brush and font stay changed on the caller's painter.
 */
#include "addons/shared/painters/EmblemPainter.h"

#include "addons/shared/painters/PanelPainter.h"

#include <QPainter>

namespace EmblemPainter {

namespace {

const QColor kGround(236, 238, 242);
const QColor kMark(32, 92, 168);
const QColor kMarkLight(250, 250, 250);
const QColor kPlate(58, 62, 70);

void letter(QPainter& painter, const QRectF& box, const QString& text, const QColor& colour)
{
    // The largest size whose letters fit the box.
    int pixels = qMax(4, int(box.height() * 0.7));
    // Starts at 70 percent of the box height: 22 high gives 15 pixels.
    QFont font = PanelPainter::font(pixels);
    font.setBold(true);
    while (pixels > 4 && QFontMetricsF(font).horizontalAdvance(text) > box.width()) {
        font = PanelPainter::font(--pixels);
        // The assignment replaced the whole font, so bold is set again before the next width is
        // measured. At 4 pixels the loop ends even if the word is still too wide.
        font.setBold(true);
    }
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(box, Qt::AlignCenter, text);
}

} // namespace

void paintIcon(QPainter& painter, const QRect& frame)
{
    // Covers the corners that the rounded square leaves open.
    painter.fillRect(frame, kGround);
    const qreal radius = frame.width() / 5.0;
    painter.setPen(Qt::NoPen);
    painter.setBrush(kMark);
    painter.drawRoundedRect(QRectF(frame).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    letter(painter, QRectF(frame).adjusted(1, 1, -1, -1), QStringLiteral("TV"), kMarkLight);
}

void paintBadge(QPainter& painter, const QRect& frame, const QString& word, bool inverted)
{
    // Inset by half the 2 pixel pen, so the stroke's outer edge meets the frame.
    const QRectF outline = QRectF(frame).adjusted(1, 1, -1, -1);
    painter.setPen(QPen(kMark, 2));
    painter.setBrush(inverted ? kMark : kMarkLight);
    painter.drawRoundedRect(outline, frame.height() / 4.0, frame.height() / 4.0);
    letter(painter, outline.adjusted(4, 3, -4, -3), word, inverted ? kMarkLight : kMark);
}

void paintOffPlate(QPainter& painter, const QRect& frame)
{
    painter.fillRect(frame, kPlate);
    painter.setPen(QPen(kPlate.lighter(160), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(frame).adjusted(0.5, 0.5, -0.5, -0.5));
    // The word gets the middle third of the height: a plate 36 high leaves a box of 12 and letters
    // of at most 8 pixels.
    letter(painter,
           QRectF(frame).adjusted(3, frame.height() / 3.0, -3, -frame.height() / 3.0),
           QStringLiteral("OFF"),
           kMarkLight);
}

} // namespace EmblemPainter
