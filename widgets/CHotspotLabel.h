#pragma once

#include "widgets/CLabelDisplay.h"
#include "widgets/widgets_global.h"

#include <QRect>

// A label with a hot spot: a click inside it with one of the hot buttons
// (press and release both inside) emits hotspotClicked(). Without a hot spot
// the whole label is hot.
class WIDGETS_EXPORT CHotspotLabel : public CLabelDisplay {
    Q_OBJECT
    Q_PROPERTY(QRect hotSpot READ hotSpot WRITE setHotSpot)

public:
    explicit CHotspotLabel(QWidget* parent = nullptr, const QString& name = QString());
    ~CHotspotLabel() override;

    QRect hotSpot() const;
    void setHotSpot(const QRect& spot);
    Qt::MouseButtons hotButtons() const;
    // 3 (left or right) makes both buttons hot.
    void setHotButtons(Qt::MouseButtons buttons);

signals:
    void hotspotClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool isHot(const QMouseEvent* event) const;

    QRect m_hotSpot;
    Qt::MouseButtons m_hotButtons = Qt::LeftButton;
    Qt::MouseButton m_pressed = Qt::NoButton;
};
