#pragma once

#include "memapi/TMemProxy.h"

#include <QCursor>
#include <QPixmap>
#include <QPoint>
#include <QString>
#include <QWidget>

#include <vector>

class CSimpleNotifier;
class QPainter;

// A small black panel with a curve through points the user drags. Each point
// stands for up to two device parameters, x moved by horizontal and y by
// vertical dragging, each bound through a notifier of its own; the graph's own
// named address only decides whether the whole widget is enabled and shown.
// Subclasses place the points (UpdatePoints) and draw between them (DrawLines).
//
// All geometry is in logical pixels; the off-screen picture is made at the
// window's device pixel ratio.
class CGraphEdit : public QWidget, public TMemProxy {
    Q_OBJECT
    Q_PROPERTY(QString namedAddress READ namedAddress WRITE setNamedAddress)
    Q_PROPERTY(bool undoEnable READ isUndoEnable WRITE setUndoEnable)
    Q_PROPERTY(int numDefaultKind READ numDefaultKind WRITE setNumDefaultKind)

public:
    struct GraphPoint {
        GraphPoint(const QString& x = QString(), const QString& y = QString()) : xAddress(x), yAddress(y) {}

        // An empty address leaves that coordinate fixed, without a notifier.
        QString xAddress;
        QString yAddress;
        int xLabelArg = 0;
        int yLabelArg = 0;
        // Owned by the graph; copies of a point share them.
        CSimpleNotifier* xNotifier = nullptr;
        CSimpleNotifier* yNotifier = nullptr;
        // Equal minimum and maximum: the coordinate cannot move.
        int xMin = 0;
        int xMax = 0;
        int yMin = 0;
        int yMax = 0;
        int screenX = 0;
        int screenY = 0;
        int xValue = 0;
        int yValue = 0;
        // -1 where dragging right must lower the value.
        int xDragFactor = 1;
    };
    using PointList = std::vector<GraphPoint>;

    // What GetAllowedDragModes answers.
    enum DragMode { kDragBoth = 1, kDragHorizontal = 2, kDragVertical = 3 };

    explicit CGraphEdit(QWidget* parent = nullptr, const QString& name = QString());
    ~CGraphEdit() override;

    void AddPoint(const GraphPoint& point);
    // Also ends a drag or hover: the points it was about are gone.
    void ClearPoints();
    void registerObservers();
    void unregisterObservers();
    // The point within 2 pixels of (x, y), or -1.
    int findPoint(int x, int y) const;
    bool isEditable() const;

    // The whole picture, in logical pixels, into any painter.
    void renderGraph(QPainter& painter);
    // The off-screen picture at the given device pixel ratio.
    QPixmap renderPixmap(qreal ratio);

    void connectMemAPI() override;
    QString namedAddress() const override;
    bool isUndoEnable() const override;
    int numDefaultKind() const override;

public slots:
    void process(const quint8* rawData, int operation, quint32 extra) override;
    void setNamedAddress(const QString& text) override;
    void reloadMemoryAPIValues();
    void setUndoEnable(bool enable) override;
    void setNumDefaultKind(int kind) override;
    void applyConnection(int channel) override;

public:
    virtual void UpdatePoints(PointList& points);
    virtual void DrawLines(QPainter& painter, PointList& points);

protected slots:
    virtual void memapiChangeEvent(int);

public:
    virtual int GetAllowedDragModes(const GraphPoint& point, int x, int y) const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

    // The colour the curve is drawn in now: foreground while editable, else grey.
    QColor curveColor() const;

    PointList m_points;
    int m_dragIndex = -1;
    int m_hoverIndex = -1;
    QPoint m_lastPos;
    bool m_dragging = false;
    QString m_fixedLabel;
    QCursor m_cursor;
    bool m_middleLine = false;
    int m_serverChannel = -1;

private:
    void readPoint(GraphPoint& point);
    // False when the subclass allows no drag mode here.
    bool takeDragCursor(int mode);
    bool dragTo(const QPoint& pos);
    void writeCoordinate(CSimpleNotifier* GraphPoint::*notifier, int GraphPoint::*value, int target);
    void hoverAt(const QPoint& pos);
    QString labelText(const GraphPoint& point) const;
    QString displayText(const CSimpleNotifier& notifier, int kind, int value) const;
    void drawLabel(QPainter& painter, const GraphPoint& point);
    void setCursorShape(Qt::CursorShape shape);

    // The memory interface the notifiers were made with.
    IMemAPI* m_notifierApi = nullptr;
};
