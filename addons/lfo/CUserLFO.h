#pragma once

#include "addons/shared/CGraphEdit.h"

class CSimpleNotifier;

// The user LFO's wave: 2 to 16 step values the user drags up and down,
// joined by an outline that follows the slope mode, and filled at once from
// eight patterns.
class CUserLFO : public CGraphEdit {
    Q_OBJECT

public:
    explicit CUserLFO(QWidget* parent = nullptr, const QString& name = QString());
    ~CUserLFO() override;

    void UpdatePoints(PointList& points) override;
    void DrawLines(QPainter& painter, PointList& points) override;

    // Binds the slope and step-count notifiers on the graph's memory
    // interface, which build the steps, then re-writes them.
    void connectNotifiers();
    void setPointYValue(int index, int value);
    void initPoints();

public slots:
    void setFromTemplate(int pattern);

protected slots:
    void slopeChanged(int mode);
    void stepsChanged(int index);

private:
    void InitGraph();

    int slope = 0;
    CSimpleNotifier* slopeNotifier = nullptr;
    CSimpleNotifier* stepsNotifier = nullptr;
};
