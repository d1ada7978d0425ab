#pragma once

#include <QColor>
#include <QRect>
#include <QString>

class QPainter;

// The frames of the control strips: machined knobs and rubber buttons with an
// LED. Each call paints one frame into its rectangle, in logical pixels.
class StripPainter {
public:
    enum ButtonState { kOff = 0, kOn = 1, kHeld = 2 };

    static constexpr int kKnobPositions = 29;

    // Position 0 points to the minimum (lower left), the last to the maximum
    // (lower right); the value arc is lit up to the pointer.
    static void paintKnob(QPainter& painter, const QRect& frame, int position, const QColor& arc);
    // A rubber key with a label (lines split at '\n') and an LED above the
    // label that lights while on; held, the key is pressed in. A key without
    // a label has its LED in the middle.
    static void paintButton(QPainter& painter, const QRect& frame, int state, const QString& label);
    // A flat key face without an LED: the face of a pop-up or a command key
    // that shows no state.
    static void paintFace(QPainter& painter, const QRect& frame, const QString& label);
    // Whether a label is drawn whole, at one of the label sizes, on a key or
    // a face of that frame.
    static bool buttonLabelFits(const QRect& frame, const QString& label);
    static bool faceLabelFits(const QRect& frame, const QString& label);
    // A bare LED: dark off, lit on, lit and dimmed while held.
    static void paintLed(QPainter& painter, const QRect& frame, int state, const QColor& lit);
};
