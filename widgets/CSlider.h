#pragma once

#include "widgets/CRangeControl.h"
#include "widgets/widgets_global.h"

#include <QWidget>

// A straight slider: the value follows the pointer along the track; it
// rises to the right, or upwards when vertical.
class WIDGETS_EXPORT CSlider : public QWidget, public CRangeControl {
    Q_OBJECT
    Q_PROPERTY(Orientation orientation READ orientation WRITE setOrientation)
    Q_PROPERTY(bool horDir READ horDir WRITE setHorDir)
    Q_PROPERTY(int value READ value WRITE setValue NOTIFY valueChanged)

public:
    // The forms pass the number: horizontal is 0 here, unlike Qt::Orientation.
    enum Orientation { Horizontal = 0, Vertical = 1 };
    Q_ENUM(Orientation)

    explicit CSlider(QWidget* parent = nullptr, const QString& name = QString());
    ~CSlider() override;

    virtual void setOrientation(Orientation orientation);
    Orientation orientation() const;
    // The windows' way to lay a fader out: true horizontal, false vertical.
    void setHorDir(bool horizontal);
    bool horDir() const;
    // Where the thumb sits, in widget coordinates.
    QRect thumbRect() const;

signals:
    void valueChanged(int value);

protected:
    void valueChange() override;
    void rangeChange() override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // The painted default; a fader with pictures draws those instead.
    virtual void paintTrack(QPainter& painter);
    virtual void paintThumb(QPainter& painter, const QRect& thumb);
    virtual QSize thumbSize() const;

private:
    int valueAt(const QPoint& position) const;
    // 0 at the minimum end, 1 at the maximum end.
    double shareAt(const QPoint& position) const;

    Orientation m_orientation = Horizontal;
};
