/*
 * Draws a small graph of draggable points and ties each point's x and y to memory parameters
 * through notifiers. A change reported by a notifier lands in memapiChangeEvent, which re-reads
 * values and ranges and repaints; painting then calls UpdatePoints to turn values into pixels and
 * DrawLines for the curve, the two steps a subclass overrides. The mouse works the other way: a
 * press picks a point, moves change its values and write them through the notifiers, and the
 * memory's answer is stored back. All of this shares m_points, so anything that empties the list
 * must also reset the drag and hover indices, as ClearPoints does.
 */
#include "addons/shared/graphs/CGraphEdit.h"

#include "addons/shared/addon/SharedLog.h"
#include "memapi/CSimpleNotifier.h"
#include "memapi/ITalvoVoiceData.h"

#include <QMouseEvent>
#include <QPainter>

#include <cstdlib>
#include <vector>

namespace {

const QColor kGrey(128, 128, 128);
const QColor kLabelColor(255, 255, 0);
// The panel's frame and the curve's area keep this distance from the edges.
constexpr int kInset = 4;
// A point answers the mouse within this many pixels on each axis.
constexpr int kHitDistance = 2;
// Labels keep this distance from their point.
constexpr int kLabelGap = 5;

// A collapsed range marks a fixed coordinate. Ranges are overwritten from the notifiers, so a
// point can become movable or fixed while it is shown.
bool xMovable(const CGraphEdit::GraphPoint& point)
{
    return point.xMin != point.xMax;
}

bool yMovable(const CGraphEdit::GraphPoint& point)
{
    return point.yMin != point.yMax;
}

// Of several points under the mouse the second one wins, as the later point
// is drawn on top.
int pick(const std::vector<int>& matches)
{
    if (matches.empty())
        return -1;
    // With matches 2, 5 and 7 the result is 5: the second match, not the last.
    return matches.size() > 1 ? matches[1] : matches[0];
}

// The lower bound is tested last, so min wins if the range is ever inverted.
void clamp(int& value, int min, int max)
{
    if (value > max)
        value = max;
    if (value < min)
        value = min;
}

// Registered notifiers leave the registry they were made with, while it still
// exists; the graph may have been handed another interface since.
void dropNotifier(CSimpleNotifier*& notifier)
{
    if (!notifier)
        return;
    // The notifier's own interface is used here, not the graph's current one, because that is
    // where it was registered. The lifetime token is tested before the call since the interface
    // pointer alone cannot tell whether its target still exists.
    if (notifier->m_connected && notifier->m_memApi && !notifier->m_registryLifetime.expired()) {
        notifier->m_memApi->MAPI_unregisterObserver(notifier, notifier->observerKey());
        notifier->m_connected = 0;
    }
    delete notifier;
    notifier = nullptr;
}

// Without a notifier all three values stay as they are, so a coordinate with no address keeps the
// value and range its point was added with. Fractions are cut off toward zero.
void readNotifier(CSimpleNotifier* notifier, int& value, int& min, int& max)
{
    if (!notifier)
        return;
    double v = 0;
    double low = 0;
    double high = 0;
    bool valid = false;
    notifier->getInformation(v, low, high, valid);
    value = static_cast<int>(v);
    min = static_cast<int>(low);
    max = static_cast<int>(high);
}

} // namespace

CGraphEdit::CGraphEdit(QWidget* parent, const QString& name) : QWidget(parent)
{
    setObjectName(name);
    QPalette colours = palette();
    colours.setColor(backgroundRole(), QColor(0, 0, 0));
    colours.setColor(foregroundRole(), QColor(0, 255, 255));
    setPalette(colours);
    // paintEvent covers the whole widget with a filled pixmap, so Qt need not erase the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, Qt sends move events only while a button is held, and hoverAt would not
    // run on plain movement.
    setMouseTracking(true);
}

CGraphEdit::~CGraphEdit()
{
    ClearPoints();
    disconnectBeforeDestruction();
}

void CGraphEdit::AddPoint(const GraphPoint& point)
{
    m_points.push_back(point);
}

void CGraphEdit::ClearPoints()
{
    if (!m_points.empty()) {
        // Must come before the clear: the points hold the only pointers through which the
        // notifiers are unregistered and deleted.
        unregisterObservers();
        m_points.clear();
    }
    // A drag or hover was about points that are gone.
    m_dragIndex = -1;
    m_hoverIndex = -1;
    m_dragging = false;
    setCursorShape(Qt::ArrowCursor);
}

// Overwrites the notifier pointers without looking at them, so earlier notifiers have to be
// dropped first, as connectMemAPI does. A coordinate with an empty address gets no notifier and
// stays local to the graph.
void CGraphEdit::registerObservers()
{
    if (!m_memApi)
        return;
    const char* slot = SLOT(memapiChangeEvent(int));
    for (GraphPoint& point : m_points) {
        if (!point.xAddress.isEmpty()) {
            point.xNotifier = new CSimpleNotifier(this, nullptr);
            CSimpleNotifier::Create(*m_memApi, this, point.xAddress, m_serverChannel, slot, point.xNotifier, nullptr);
        }
        if (!point.yAddress.isEmpty()) {
            point.yNotifier = new CSimpleNotifier(this, nullptr);
            CSimpleNotifier::Create(*m_memApi, this, point.yAddress, m_serverChannel, slot, point.yNotifier, nullptr);
            point.yNotifier->setAlwaysUpdate(true);
        }
    }
    // Remembered so that applyConnection can tell when the interface has been swapped under an
    // unchanged channel.
    m_notifierApi = m_memApi;
}

void CGraphEdit::unregisterObservers()
{
    if (m_memApi) {
        for (GraphPoint& point : m_points) {
            dropNotifier(point.xNotifier);
            dropNotifier(point.yNotifier);
        }
    }
    m_connected = 0;
}

// Compares against the screen positions left by the last UpdatePoints call. A point at x 50
// answers from 48 to 52. Returns an index into m_points, or -1 when nothing is near.
int CGraphEdit::findPoint(int x, int y) const
{
    // A point that cannot move must not hide one that can on the same spot.
    std::vector<int> movable;
    std::vector<int> fixed;
    for (int i = 0; i < static_cast<int>(m_points.size()); ++i) {
        const GraphPoint& point = m_points[i];
        if (std::abs(point.screenX - x) > kHitDistance || std::abs(point.screenY - y) > kHitDistance)
            continue;
        (xMovable(point) || yMovable(point) ? movable : fixed).push_back(i);
    }
    return movable.empty() ? pick(fixed) : pick(movable);
}

// Without an interface the values are purely local and may be edited. With one, it must offer
// voice data and not be in compare mode, and a single disabled parameter locks the whole graph,
// not just its own point.
bool CGraphEdit::isEditable() const
{
    if (!isEnabled())
        return false;
    if (!m_memApi)
        return true;
    auto* voiceData = dynamic_cast<ITalvoVoiceData*>(m_memApi->MAPI_qself());
    if (!voiceData || voiceData->compareMode())
        return false;
    for (const GraphPoint& point : m_points) {
        for (const CSimpleNotifier* notifier : {point.xNotifier, point.yNotifier}) {
            if (!notifier)
                continue;
            bool shown = true;
            bool enabled = true;
            m_memApi->MAPI_getIndParamEditState(notifier->element, notifier->param, notifier->channel, shown, enabled);
            if (!enabled)
                return false;
        }
    }
    return true;
}

void CGraphEdit::connectMemAPI()
{
    if (!m_memApi)
        return;
    // Change events arriving during the rebinding are ignored, as the points are then only partly
    // bound. The single read below replaces them, and must follow the decrement or it would return
    // early too.
    ++m_silent;
    unregisterObservers();
    registerObservers();
    --m_silent;
    memapiChangeEvent(0);
}

QString CGraphEdit::namedAddress() const
{
    return TMemProxy::namedAddress();
}

bool CGraphEdit::isUndoEnable() const
{
    return TMemProxy::isUndoEnable();
}

int CGraphEdit::numDefaultKind() const
{
    return TMemProxy::numDefaultKind();
}

void CGraphEdit::process(const quint8*, int, quint32)
{
    setWidgetShowState(this);
}

void CGraphEdit::setNamedAddress(const QString& text)
{
    TMemProxy::setNamedAddress(text);
}

void CGraphEdit::reloadMemoryAPIValues()
{
}

void CGraphEdit::setUndoEnable(bool enable)
{
    TMemProxy::setUndoEnable(enable);
}

void CGraphEdit::setNumDefaultKind(int kind)
{
    TMemProxy::setNumDefaultKind(kind);
}

// A new interface on the same channel re-binds too: the notifiers would
// otherwise stay with the old one, which may be gone.
void CGraphEdit::applyConnection(int channel)
{
    if (channel == m_serverChannel && m_memApi == m_notifierApi)
        return;
    m_serverChannel = channel;
    // With no points there is nothing to bind, and m_notifierApi is left unchanged, so a later
    // call can still see a swapped interface.
    if (!m_points.empty())
        connectMemAPI();
}

// Default mapping of one pixel per unit with y growing upwards: at height 100, a y value of 30
// lands on screen row 70.
void CGraphEdit::UpdatePoints(PointList& points)
{
    for (GraphPoint& point : points) {
        point.screenX = point.xValue;
        point.screenY = height() - point.yValue;
    }
}

void CGraphEdit::DrawLines(QPainter&, PointList&)
{
}

// The argument is not used: whichever parameter changed, every point is read again.
void CGraphEdit::memapiChangeEvent(int)
{
    if (m_silent)
        return;
    for (GraphPoint& point : m_points) {
        readNotifier(point.xNotifier, point.xValue, point.xMin, point.xMax);
        readNotifier(point.yNotifier, point.yValue, point.yMin, point.yMax);
    }
    repaint();
}

// A point fixed on both axes also reports vertical; dragTo then clamps its values to the collapsed
// range, so it does not move.
int CGraphEdit::GetAllowedDragModes(const GraphPoint& point, int, int) const
{
    if (!xMovable(point))
        return kDragVertical;
    if (!yMovable(point))
        return kDragHorizontal;
    return kDragBoth;
}

QColor CGraphEdit::curveColor() const
{
    return isEditable() ? palette().color(foregroundRole()) : kGrey;
}

void CGraphEdit::renderGraph(QPainter& painter)
{
    painter.setFont(font());
    // Has to run before anything below, since the curve, the handles and the labels all use the
    // screen coordinates it sets.
    UpdatePoints(m_points);
    painter.setBrush(Qt::NoBrush);
    // At width 100 the frame covers columns 4 to 95, and the middle line ends on the same column.
    painter.setPen(QPen(kGrey, 1));
    // Qt's outline covers one pixel more than its size on each axis.
    painter.drawRect(kInset, kInset, width() - 2 * kInset - 1, height() - 2 * kInset - 1);
    if (m_middleLine)
        painter.drawLine(kInset, height() / 2, width() - kInset - 1, height() / 2);
    if (!isEnabled())
        return;
    const QColor colour = curveColor();
    painter.setPen(QPen(colour, 1));
    DrawLines(painter, m_points);
    painter.setPen(QPen(kLabelColor, 1));
    // Handles go on after the curve and in list order, so a later point covers an earlier one.
    for (int i = 0; i < static_cast<int>(m_points.size()); ++i) {
        const GraphPoint& point = m_points[i];
        painter.fillRect(point.screenX - 2, point.screenY - 2, 6, 6, colour);
        if (i == m_hoverIndex || i == m_dragIndex)
            drawLabel(painter, point);
    }
}

QPixmap CGraphEdit::renderPixmap(qreal ratio)
{
    // The pixmap is sized in device pixels, while the ratio set next lets the painter keep working
    // in widget coordinates. At ratio 2, a 200 by 100 widget gets 400 by 200 pixels.
    QPixmap pixmap(size() * ratio);
    pixmap.setDevicePixelRatio(ratio);
    if (pixmap.isNull())
        return pixmap; // a widget not laid out yet has nothing to show
    pixmap.fill(palette().color(backgroundRole()));
    QPainter painter(&pixmap);
    renderGraph(painter);
    return pixmap;
}

void CGraphEdit::paintEvent(QPaintEvent*)
{
    const QPixmap pixmap = renderPixmap(devicePixelRatioF());
    QPainter painter(this);
    painter.drawPixmap(0, 0, pixmap);
}

// Uses m_memApi unchecked; labelText returns before this when there is none.
QString CGraphEdit::displayText(const CSimpleNotifier& notifier, int kind, int value) const
{
    QString text;
    QPixmap picture;
    m_memApi->MAPI_getDisplayStringForValue(
        notifier.channel, kind, &text, &picture, value, 0, notifier.element, notifier.param);
    return text;
}

// A fixed label overrides everything. Otherwise a point movable both ways shows x and y joined by
// a comma, one movable only in x shows x, and the rest show y if it is bound.
QString CGraphEdit::labelText(const GraphPoint& point) const
{
    if (!m_fixedLabel.isEmpty())
        return m_fixedLabel;
    if (!m_memApi)
        return QString();
    if (xMovable(point) && point.xNotifier) {
        QString text = displayText(*point.xNotifier, point.xLabelArg, point.xValue);
        if (yMovable(point) && point.yNotifier)
            text += QLatin1Char(',') + displayText(*point.yNotifier, point.yLabelArg, point.yValue);
        return text;
    }
    if (point.yNotifier)
        return displayText(*point.yNotifier, point.yLabelArg, point.yValue);
    return QString();
}

void CGraphEdit::drawLabel(QPainter& painter, const GraphPoint& point)
{
    const QString text = labelText(point);
    QRect box = painter.fontMetrics().boundingRect(text);
    box.setWidth(box.width() + 1);
    box.setHeight(box.height() + 1);
    // The label goes on the side facing the middle, to keep it inside the widget. At width 200, a
    // point at 150 has its label's right edge at 145, and a point at 50 has its left edge at 55.
    if (point.screenX > width() / 2)
        box.moveRight(point.screenX - kLabelGap);
    else
        box.moveLeft(point.screenX + kLabelGap);
    if (point.screenY > height() / 2)
        box.moveBottom(point.screenY - kLabelGap);
    else
        box.moveTop(point.screenY + kLabelGap);
    painter.drawText(box, 0, text);
}

void CGraphEdit::setCursorShape(Qt::CursorShape shape)
{
    m_cursor.setShape(shape);
    setCursor(m_cursor);
}

// Only changes the stored cursor; the caller applies it with setCursor. An unknown mode gives
// false, which makes dragTo stop before touching any value.
bool CGraphEdit::takeDragCursor(int mode)
{
    switch (mode) {
    case kDragBoth:
        m_cursor.setShape(Qt::SizeAllCursor);
        return true;
    case kDragHorizontal:
        m_cursor.setShape(Qt::SizeHorCursor);
        return true;
    case kDragVertical:
        m_cursor.setShape(Qt::SizeVerCursor);
        return true;
    default:
        return false;
    }
}

// One value unit per pixel, whatever the subclass's scale; the memory's answer
// after the write is what the point shows.
bool CGraphEdit::dragTo(const QPoint& pos)
{
    GraphPoint& point = m_points[m_dragIndex];
    if (!takeDragCursor(GetAllowedDragModes(point, pos.x(), pos.y())))
        return false;
    // With a factor of 2, moving 3 pixels right adds 6. For y the difference is reversed, as
    // screen rows grow downwards: going from row 80 to 70 adds 10.
    point.xValue += point.xDragFactor * (pos.x() - m_lastPos.x());
    clamp(point.xValue, point.xMin, point.xMax);
    point.yValue += m_lastPos.y() - pos.y();
    clamp(point.yValue, point.yMin, point.yMax);
    // Advances even when a value was clamped, so turning back takes effect at once. With a factor
    // of 1 and a maximum of 127, overshooting by 20 pixels and returning 5 gives 122.
    m_lastPos = pos;
    // Kept apart: the x write re-reads every point, the y value still unwritten.
    const int y = point.yValue;
    if (m_memApi) {
        writeCoordinate(&GraphPoint::xNotifier, &GraphPoint::xValue, point.xValue);
        writeCoordinate(&GraphPoint::yNotifier, &GraphPoint::yValue, y);
    }
    // The label stays visible through m_dragIndex. Forgetting the hover makes hoverAt treat the
    // point as new after the release, which brings the pointing hand back.
    m_hoverIndex = -1;
    update();
    return true;
}

// The write makes the notifiers re-read every point, and whatever they start
// may rebuild the list; the point is looked up again after it.
void CGraphEdit::writeCoordinate(CSimpleNotifier* GraphPoint::*notifier, int GraphPoint::*value, int target)
{
    if (m_dragIndex == -1)
        return;
    CSimpleNotifier* bound = m_points[m_dragIndex].*notifier;
    if (!bound)
        return;
    bound->setValue(target);
    // If the write led to ClearPoints, the index is -1 and the notifier has been deleted, so
    // neither may be used here.
    if (m_dragIndex != -1)
        m_points[m_dragIndex].*value = bound->getValue();
}

// Repaints only when the hovered point changes. The cursor chosen here is applied by
// mouseMoveEvent.
void CGraphEdit::hoverAt(const QPoint& pos)
{
    m_dragging = false;
    const int index = findPoint(pos.x(), pos.y());
    if (index == -1) {
        m_cursor.setShape(Qt::ArrowCursor);
        if (m_hoverIndex != -1) {
            m_hoverIndex = -1;
            update();
        }
    } else if (index != m_hoverIndex) {
        m_hoverIndex = index;
        m_cursor.setShape(Qt::PointingHandCursor);
        update();
    }
}

void CGraphEdit::mousePressEvent(QMouseEvent* event)
{
    qCDebug(graphsLog) << " ~~~ Mouse PRESS Event ";
    // Editability is tested here and not on later moves, so it decides whether a drag may begin at
    // all.
    if (!isEditable())
        return;
    const QPoint pos = event->position().toPoint();
    m_dragIndex = findPoint(pos.x(), pos.y());
    if (m_dragIndex != -1) {
        m_lastPos = pos;
        m_dragging = true;
        const GraphPoint point = m_points[m_dragIndex];
        takeDragCursor(GetAllowedDragModes(point, pos.x(), pos.y()));
    }
    setCursor(m_cursor);
}

void CGraphEdit::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    if (m_dragging && m_dragIndex != -1) {
        if (!dragTo(pos))
            return;
    } else {
        hoverAt(pos);
    }
    setCursor(m_cursor);
    update();
}

void CGraphEdit::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_dragging) {
        // Both are reset before the event is passed on, so mouseMoveEvent takes the hover branch
        // and does not add another drag step.
        m_dragging = false;
        m_dragIndex = -1;
        mouseMoveEvent(event);
    }
    update();
}
