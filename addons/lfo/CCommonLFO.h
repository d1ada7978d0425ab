#pragma once

#include "addons/shared/graphs/CGraphEdit.h"

// The common LFO's amplitude envelope: delay, fade-in, hold and fade-out as
// four corners the user drags sideways. Each time moves its own corner and
// every corner to its right; the envelope is drawn symmetric about the
// middle line.
class CCommonLFO : public CGraphEdit {
    Q_OBJECT

public:
    explicit CCommonLFO(QWidget* parent = nullptr, const QString& name = QString());
    ~CCommonLFO() override;

    void UpdatePoints(PointList& points) override;
    void DrawLines(QPainter& painter, PointList& points) override;
    int GetAllowedDragModes(const GraphPoint& point, int x, int y) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void InitGraph();
};
