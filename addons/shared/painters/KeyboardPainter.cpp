#include "addons/shared/painters/KeyboardPainter.h"

#include "addons/shared/keyboard/CKeyboard.h"

#include <QPainter>

namespace {

const QColor kCase(22, 23, 26);
const QColor kFelt(96, 18, 24);

// Keys that do not answer: flat, between the ivory and the ebony.
const QColor kGreyWhite(140, 140, 136);
const QColor kGreyBlack(98, 98, 100);

void paintBlack(QPainter& painter, const QRect& key)
{
    QLinearGradient ebony(key.topLeft(), key.bottomLeft());
    ebony.setColorAt(0.0, QColor(8, 8, 10));
    ebony.setColorAt(0.85, QColor(34, 34, 38));
    ebony.setColorAt(1.0, QColor(52, 52, 58));
    painter.fillRect(key, ebony);
}

// Ivory, shading toward the front edge; the right column is the gap to the
// next key, still light, and runs up only where no black key stands beside it.
void paintWhite(QPainter& painter, const QRect& first, const QRect& second, bool grey)
{
    for (const QRect& part : {first, second}) {
        if (grey) {
            painter.fillRect(part, kGreyWhite);
            continue;
        }
        QLinearGradient ivory(0, part.top(), 0, first.bottom());
        ivory.setColorAt(0.0, QColor(236, 234, 226));
        ivory.setColorAt(1.0, QColor(214, 212, 204));
        painter.fillRect(part, ivory);
    }
    const int gapTop = second.right() == first.right() ? second.top() : first.top();
    painter.fillRect(QRect(QPoint(first.right(), gapTop), first.bottomRight()),
                     grey ? kGreyWhite.darker(115) : QColor(176, 174, 168));
}

void paintKeys(QPainter& painter, bool black, int lowNote, int highNote)
{
    for (int note = CKeyboard::kFirstNote; note <= CKeyboard::kLastNote; ++note) {
        QRect first;
        QRect second;
        bool isBlack = false;
        CKeyboard::GetKeyRectangles(note, first, second, isBlack);
        if (isBlack != black)
            continue;
        const bool grey = note < lowNote || note > highNote;
        if (black && grey)
            painter.fillRect(first, kGreyBlack);
        else if (black)
            paintBlack(painter, first);
        else
            paintWhite(painter, first, second, grey);
    }
}

} // namespace

void KeyboardPainter::paint(QPainter& painter, const QRect& frame, int lowNote, int highNote)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(frame, kCase);
    painter.fillRect(QRect(frame.left(), frame.top(), CKeyboard::kWidth, 2), kFelt);
    painter.translate(frame.topLeft());
    painter.setClipRect(QRect(0, 0, frame.width(), frame.height()));
    // Black first: the shared columns belong to the white keys.
    paintKeys(painter, true, lowNote, highNote);
    paintKeys(painter, false, lowNote, highNote);
    painter.restore();
}
