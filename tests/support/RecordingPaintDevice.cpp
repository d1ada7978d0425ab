/*
 * Painting on the device runs through a paint engine that turns each primitive into an entry of
 * the device's public lists instead of pixels. The painter first hands over changed pen, brush and
 * transform through updateState, and the draw calls then use the values kept from it. Positions
 * are recorded after the transform; lines, rectangles and polygons are also rounded to whole
 * numbers. The font and size queries are answered from the screen's resolution, so text extents
 * follow the real display.
 */
#include "tests/support/RecordingPaintDevice.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPaintEngine>
#include <QScreen>
#include <QTextItem>
#include <QTransform>

#include <array>

namespace {

// Keeps the state the painter hands over and turns every primitive into a
// record of the device.
class RecordingEngine : public QPaintEngine {
public:
    // Claiming all features keeps QPainter from emulating transforms itself, so the draw methods
    // here have to apply m_transform.
    explicit RecordingEngine(RecordingPaintDevice& device) : QPaintEngine(AllFeatures), m_device(device) {}

    // A new painter starts from the defaults and hands over only what it changes.
    bool begin(QPaintDevice*) override
    {
        m_pen = QPen();
        m_brush = QBrush();
        m_transform = QTransform();
        return true;
    }
    bool end() override { return true; }
    Type type() const override { return User; }

    void updateState(const QPaintEngineState& state) override
    {
        // Only values flagged as changed are taken; the others keep what an earlier call set.
        if (state.state() & DirtyPen)
            m_pen = state.pen();
        if (state.state() & DirtyBrush)
            m_brush = state.brush();
        if (state.state() & DirtyTransform)
            m_transform = state.transform();
    }

    void drawLines(const QLineF* lines, int count) override
    {
        for (int i = 0; i < count; ++i)
            m_device.lines.append({m_transform.map(lines[i]).toLine(), m_pen.color()});
    }
    void drawLines(const QLine* lines, int count) override
    {
        // Goes through the floating-point overload, so mapping and rounding happen in one place.
        for (int i = 0; i < count; ++i)
            drawLines(std::array{QLineF(lines[i])}.data(), 1);
    }

    void drawRects(const QRectF* rects, int count) override
    {
        for (int i = 0; i < count; ++i) {
            // Under a rotation mapRect gives the bounding rectangle, not the turned shape.
            const QRect rect = m_transform.mapRect(rects[i]).toRect();
            if (m_brush.style() != Qt::NoBrush)
                m_device.fills.append({rect, m_brush.color()});
            // Not an alternative to the fill: a rectangle drawn with both brush and pen leaves one
            // entry in each list, with the same geometry.
            if (m_pen.style() != Qt::NoPen)
                m_device.outlines.append({rect, m_pen.color()});
        }
    }
    void drawRects(const QRect* rects, int count) override
    {
        for (int i = 0; i < count; ++i)
            drawRects(std::array{QRectF(rects[i])}.data(), 1);
    }

    void drawPolygon(const QPointF* points, int count, PolygonDrawMode) override
    {
        QPolygon polygon;
        for (int i = 0; i < count; ++i)
            polygon.append(m_transform.map(points[i]).toPoint());
        // Without a brush the pen's colour is recorded. The draw mode is ignored, so an open
        // polyline is recorded like a closed polygon.
        const bool filled = m_brush.style() != Qt::NoBrush;
        m_device.polygons.append({polygon, filled ? m_brush.color() : m_pen.color(), m_pen.style() != Qt::NoPen});
    }
    void drawPolygon(const QPoint* points, int count, PolygonDrawMode mode) override
    {
        QPolygonF polygon;
        for (int i = 0; i < count; ++i)
            polygon.append(points[i]);
        drawPolygon(polygon.constData(), count, mode);
    }

    void drawTextItem(const QPointF& origin, const QTextItem& item) override
    {
        const QFontMetricsF metrics(item.font(), &m_device);
        const QPointF at = m_transform.map(origin);
        // The origin lies on the baseline, so the top is one ascent higher: baseline 30 and ascent
        // 12 give top 18. Only the origin is transformed; width and height stay as the font
        // measures them, even under scaling.
        const QRectF rect(at.x(), at.y() - metrics.ascent(), metrics.horizontalAdvance(item.text()), metrics.height());
        m_device.texts.append({rect, item.text(), m_pen.color()});
    }

    // Pixmaps leave no record.
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}

private:
    RecordingPaintDevice& m_device;
    QPen m_pen;
    QBrush m_brush;
    QTransform m_transform;
};

// Text measured on this device must match what a widget on the screen measures.
int screenDpi()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen, 96 dots per inch is assumed.
    return screen ? qRound(screen->logicalDotsPerInch()) : 96;
}

} // namespace

// The engine only stores the reference while the device is still being constructed.
RecordingPaintDevice::RecordingPaintDevice(int width, int height)
    : m_width(width), m_height(height), m_engine(std::make_unique<RecordingEngine>(*this))
{
}

// Defined here because the header only forward-declares QPaintEngine, and deleting the engine
// needs the complete type.
RecordingPaintDevice::~RecordingPaintDevice() = default;

QPaintEngine* RecordingPaintDevice::paintEngine() const
{
    return m_engine.get();
}

QList<QLine> RecordingPaintDevice::lineGeometry() const
{
    QList<QLine> result;
    for (const Line& line : lines)
        result.append(line.line);
    return result;
}

QList<QRect> RecordingPaintDevice::fillGeometry() const
{
    QList<QRect> result;
    for (const Box& fill : fills)
        result.append(fill.rect);
    return result;
}

void RecordingPaintDevice::clear()
{
    lines.clear();
    outlines.clear();
    fills.clear();
    polygons.clear();
    texts.clear();
}

int RecordingPaintDevice::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth:
        return m_width;
    case PdmHeight:
        return m_height;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return screenDpi();
    case PdmWidthMM:
        // An inch is 25.4 mm, written as 254 / 10 to stay in integers: 960 wide at 96 dpi gives
        // 254 mm. Multiplying first keeps the precision; the remainder is dropped.
        return m_width * 254 / (10 * screenDpi());
    case PdmHeightMM:
        return m_height * 254 / (10 * screenDpi());
    case PdmNumColors:
        return 0x7fffffff;
    case PdmDepth:
        return 32;
    case PdmDevicePixelRatio:
        return 1;
    // The ratio of 1 from the case above in Qt's fixed-point scale; the two must agree.
    case PdmDevicePixelRatioScaled:
        return static_cast<int>(devicePixelRatioFScale());
    default:
        return 0;
    }
}
