#pragma once

#include <QColor>
#include <QLine>
#include <QList>
#include <QPaintDevice>
#include <QPolygon>
#include <QRect>
#include <QRectF>
#include <QString>

#include <memory>

class QPaintEngine;

// A paint device that keeps what is drawn on it as numbers, in the painter's
// logical coordinates: lines, rectangle outlines, filled rectangles, filled
// polygons and text. Tests compare these, never pixels.
class RecordingPaintDevice : public QPaintDevice {
public:
    struct Line {
        QLine line;
        QColor colour;
        bool operator==(const Line&) const = default;
    };
    struct Box {
        QRect rect;
        QColor colour; // the pen's for an outline, the brush's for a fill
        bool operator==(const Box&) const = default;
    };
    struct Polygon {
        QPolygon points;
        QColor colour;
        bool outlined;
    };
    struct Text {
        // Top left at the text's origin, as wide and high as the font measures it.
        QRectF rect;
        QString text;
        QColor colour;
    };

    RecordingPaintDevice(int width, int height);
    ~RecordingPaintDevice() override;

    QPaintEngine* paintEngine() const override;

    QList<Line> lines;
    QList<Box> outlines;
    QList<Box> fills;
    QList<Polygon> polygons;
    QList<Text> texts;

    QList<QLine> lineGeometry() const;
    QList<QRect> fillGeometry() const;
    void clear();

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    int m_width;
    int m_height;
    std::unique_ptr<QPaintEngine> m_engine;
};
