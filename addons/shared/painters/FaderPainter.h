#pragma once

#include <QRect>

class QPainter;

// The horizontal fader of the detail windows: a sunken groove across a
// window-grey ground and a raised grey knob, both opaque, drawn in greys only.
namespace FaderPainter {

// The window grey of the detail windows, the groove's ground.
inline constexpr int kBackgroundGrey = 192;

// 55 x 16: the groove fills rows 7 to 10 across the whole width.
void paintGroove(QPainter& painter, const QRect& frame);
// 6 x 14: light left and top edges, a near-black fifth column, a dark bottom.
void paintThumb(QPainter& painter, const QRect& frame);

} // namespace FaderPainter
