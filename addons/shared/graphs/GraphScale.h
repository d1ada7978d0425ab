#pragma once

namespace GraphScale {

// Where a value stands on a graph: start + value * span / range, divided
// after multiplying and truncated toward zero; start alone while the range
// is empty (a graph that is not bound reads every range as 0).
inline int scaled(int start, int value, int span, int range)
{
    return range == 0 ? start : start + value * span / range;
}

} // namespace GraphScale
