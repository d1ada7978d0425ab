#pragma once

#include "widgets/widgets_global.h"

// An integer value kept inside a range, with a line and a page step. The
// hooks tell the derived control what changed, after the change.
class WIDGETS_EXPORT CRangeControl {
public:
    CRangeControl();
    CRangeControl(int minValue, int maxValue, int lineStep, int pageStep, int value);
    virtual ~CRangeControl();

    int minValue() const;
    int maxValue() const;
    int value() const;
    int prevValue() const;
    int lineStep() const;
    int pageStep() const;

    void setMinValue(int minValue);
    void setMaxValue(int maxValue);
    // A maximum below the minimum is raised to it.
    void setRange(int minValue, int maxValue);
    void setValue(int value);
    void setSteps(int lineStep, int pageStep);

    void addLine();
    void subtractLine();
    void addPage();
    void subtractPage();

    // Up and Right add a line, Down and Left take one, Page Up and Page Down
    // a page; answers whether key was one of them.
    bool stepByKey(int key);

    // The value clamped into the range.
    int bound(int value) const;

protected:
    virtual void valueChange();
    virtual void rangeChange();
    virtual void stepChange();
    // Sets the value without calling valueChange().
    void directSetValue(int value);

private:
    int m_minValue = 0;
    int m_maxValue = 99;
    int m_lineStep = 1;
    int m_pageStep = 10;
    int m_value = 0;
    int m_prevValue = 0;
};
