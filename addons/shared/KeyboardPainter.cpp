#include "addons/shared/KeyboardPainter.h"

#include "addons/shared/CKeyboard.h"

#include <QPainter>

namespace {

const QColor kCase(22, 23, 26);
const QColor kFelt(96, 18, 24);

void paintKeys(QPainter& painter, bool black)
{
    for (int note = CKeyboard::kFirstNote; note <= CKeyboard::kLastNote; ++note) {
        QRect first;
        QRect second;
        bool isBlack = false;
        CKeyboard::GetKeyRectangles(note, first, second, isBlack);
        if (isBlack != black)
            continue;
        if (black) {
            QLinearGradient ebony(first.topLeft(), first.bottomLeft());
            ebony.setColorAt(0.0, QColor(8, 8, 10));
            ebony.setColorAt(0.85, QColor(34, 34, 38));
            ebony.setColorAt(1.0, QColor(52, 52, 58));
            painter.fillRect(first, ebony);
            continue;
        }
        // Ivory, shading toward the front edge; the right column is the
        // gap to the next key, still light, and runs up only where no black
        // key stands beside it.
        for (const QRect& part : {first, second}) {
            QLinearGradient ivory(0, part.top(), 0, first.bottom());
            ivory.setColorAt(0.0, QColor(236, 234, 226));
            ivory.setColorAt(1.0, QColor(214, 212, 204));
            painter.fillRect(part, ivory);
        }
        const int gapTop = second.right() == first.right() ? second.top() : first.top();
        painter.fillRect(QRect(QPoint(first.right(), gapTop), first.bottomRight()), QColor(176, 174, 168));
    }
}

} // namespace

void KeyboardPainter::paint(QPainter& painter, const QRect& frame)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(frame, kCase);
    painter.fillRect(QRect(frame.left(), frame.top(), CKeyboard::kWidth, 2), kFelt);
    painter.translate(frame.topLeft());
    painter.setClipRect(QRect(0, 0, frame.width(), frame.height()));
    // Black first: the shared columns belong to the white keys.
    paintKeys(painter, true);
    paintKeys(painter, false);
    painter.restore();
}
