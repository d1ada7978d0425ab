#pragma once

#include <QRect>

class QPainter;

// The picture under a CKeyboard: every key drawn in the areas the keyboard's
// own hit test uses, so the picture and the hit test cannot disagree. Where a
// white key's upper part shares a column with a black key, the white key wins
// there as it does in the hit test. What lies outside the keys is the case.
class KeyboardPainter {
public:
    static void paint(QPainter& painter, const QRect& frame);
};
