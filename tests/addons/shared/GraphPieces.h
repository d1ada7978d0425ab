#pragma once

#include "tests/support/RecordingPaintDevice.h"

#include <QLine>
#include <QList>
#include <QPainter>

#include <algorithm>
#include <string>
#include <vector>

// What a graph draws, in order: straight lines, and curves made of
// one-pixel-wide segments (a bump, a step, a bell) told by where they start,
// how many segments they have and the highest and lowest y they reach.
struct GraphPiece {
    QLine line;
    int x = 0;
    int count = 0; // 0: a straight line
    int top = 0;
    int bottom = 0;
};

inline GraphPiece straight(int x1, int y1, int x2, int y2)
{
    return {QLine(x1, y1, x2, y2)};
}

inline GraphPiece curve(int x, int count, int top, int bottom)
{
    return {QLine(), x, count, top, bottom};
}

inline GraphPiece flat(int x, int count, int y)
{
    return curve(x, count, y, y);
}

inline std::string describe(const QLine& l)
{
    return "(" + std::to_string(l.x1()) + "," + std::to_string(l.y1()) + ")-(" + std::to_string(l.x2()) + ","
           + std::to_string(l.y2()) + ")";
}

// Empty when the lines are exactly the pieces; else the first difference.
inline std::string matchPieces(const QList<QLine>& lines, const std::vector<GraphPiece>& pieces)
{
    qsizetype at = 0;
    for (const GraphPiece& piece : pieces) {
        if (piece.count == 0) {
            if (at >= lines.size() || lines[at] != piece.line)
                return "line " + std::to_string(at) + ": expected " + describe(piece.line) + ", got "
                       + (at < lines.size() ? describe(lines[at]) : std::string("nothing"));
            ++at;
            continue;
        }
        int top = lines.value(at).y1();
        int bottom = top;
        for (int i = 0; i < piece.count; ++i, ++at) {
            const int x = piece.x + i;
            if (at >= lines.size() || lines[at].x1() != x || lines[at].x2() != x + 1)
                return "curve from x " + std::to_string(piece.x) + ": segment " + std::to_string(i) + " got "
                       + (at < lines.size() ? describe(lines[at]) : std::string("nothing"));
            top = std::min({top, lines[at].y1(), lines[at].y2()});
            bottom = std::max({bottom, lines[at].y1(), lines[at].y2()});
        }
        if (top != piece.top || bottom != piece.bottom)
            return "curve from x " + std::to_string(piece.x) + ": y " + std::to_string(top) + ".."
                   + std::to_string(bottom) + ", expected " + std::to_string(piece.top) + ".."
                   + std::to_string(piece.bottom);
    }
    if (at != lines.size())
        return std::to_string(lines.size() - at) + " more lines, first " + describe(lines[at]);
    return {};
}

// Only what a graph draws between its points, after placing them.
template <class Graph>
QList<QLine> curveLines(Graph& graph)
{
    RecordingPaintDevice device(graph.width(), graph.height());
    QPainter painter(&device);
    graph.UpdatePoints(graph.points());
    graph.DrawLines(painter, graph.points());
    painter.end();
    return device.lineGeometry();
}
