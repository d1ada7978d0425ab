#pragma once

#include <QRect>

class QPainter;

// The picture under a CKeyboard: every key drawn in the areas the keyboard's
// own hit test uses, so the picture and the hit test cannot disagree. Where a
// white key's upper part shares a column with a black key, the white key wins
// there as it does in the hit test. What lies outside the keys is the case.
class KeyboardPainter {
public:
    // Keys outside lowNote to highNote are drawn grey: a keyboard restricted
    // to that range shows which keys answer.
    static void paint(QPainter& painter, const QRect& frame, int lowNote, int highNote);
};
