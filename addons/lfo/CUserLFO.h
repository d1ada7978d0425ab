#pragma once

#include "addons/shared/graphs/CGraphEdit.h"

#include <ctime>
#include <functional>
#include <random>

class CSimpleNotifier;

// The user LFO's wave: 2 to 16 step values the user drags up and down,
// joined by an outline that follows the slope mode, and filled at once from
// eight patterns.
class CUserLFO : public CGraphEdit {
    Q_OBJECT

public:
    // The current time in seconds; "Random" seeds its generator with it.
    using TimeSource = std::function<std::time_t()>;

    explicit CUserLFO(QWidget* parent = nullptr, const QString& name = QString());
    ~CUserLFO() override;

    void UpdatePoints(PointList& points) override;
    void DrawLines(QPainter& painter, PointList& points) override;

    // Binds the slope and step-count notifiers on the graph's memory
    // interface, which build the steps, then re-writes them.
    void connectNotifiers();
    void setPointYValue(int index, int value);
    void initPoints();
    void setTimeSource(TimeSource now);

public slots:
    void setFromTemplate(int pattern);

protected slots:
    void slopeChanged(int mode);
    void stepsChanged(int index);

private:
    void InitGraph();
    void dropNotifiers();
    CSimpleNotifier* bindNotifier(const char* address, const char* slot);
    void applyRandom();
    void applyPattern(int pattern);
    int stepCount() const;

    int slope = 0;
    CSimpleNotifier* slopeNotifier = nullptr;
    CSimpleNotifier* stepsNotifier = nullptr;
    TimeSource m_now = [] { return std::time(nullptr); };
    // Of the graph's own, so that seeding it leaves every other user of a
    // generator in the host alone.
    std::minstd_rand m_random;
};
