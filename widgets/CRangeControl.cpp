/*
 * Keeps an integer within its range and reports changes through virtual hooks that are empty here.
 * Steps and keys end in setValue(), the two single-limit setters in setRange(), and both paths
 * store a new value with directSetValue(), which also remembers the one before. Calls that change
 * nothing return before a hook runs. The minimum never exceeds the maximum, which std::clamp in
 * bound() requires.
 */
#include "widgets/CRangeControl.h"

#include <Qt>

#include <algorithm>

CRangeControl::CRangeControl() = default;

CRangeControl::CRangeControl(int minValue, int maxValue, int lineStep, int pageStep, int value)
    : m_minValue(minValue), m_maxValue(std::max(minValue, maxValue)), m_lineStep(lineStep), m_pageStep(pageStep)
{
    m_value = bound(value);
    m_prevValue = m_value;
}

CRangeControl::~CRangeControl() = default;

int CRangeControl::minValue() const
{
    return m_minValue;
}
int CRangeControl::maxValue() const
{
    return m_maxValue;
}
int CRangeControl::value() const
{
    return m_value;
}
int CRangeControl::prevValue() const
{
    return m_prevValue;
}
int CRangeControl::lineStep() const
{
    return m_lineStep;
}
int CRangeControl::pageStep() const
{
    return m_pageStep;
}

void CRangeControl::setMinValue(int minValue)
{
    // A minimum above the maximum takes the maximum along: 120 on the range 0 to 99 gives 120 to
    // 120.
    setRange(minValue, std::max(minValue, m_maxValue));
}

void CRangeControl::setMaxValue(int maxValue)
{
    setRange(std::min(m_minValue, maxValue), maxValue);
}

void CRangeControl::setRange(int minValue, int maxValue)
{
    maxValue = std::max(minValue, maxValue);
    if (minValue == m_minValue && maxValue == m_maxValue)
        return;
    m_minValue = minValue;
    m_maxValue = maxValue;
    const int clamped = bound(m_value);
    // This hook runs while value() still holds the old number, which may lie outside the new
    // limits. Narrowing 0 to 99 down to 0 to 50 with value 80 calls rangeChange() at 80, then sets
    // 50 with prevValue() 80 and calls valueChange().
    rangeChange();
    if (clamped != m_value) {
        directSetValue(clamped);
        valueChange();
    }
}

void CRangeControl::setValue(int value)
{
    value = bound(value);
    if (value == m_value)
        return;
    directSetValue(value);
    valueChange();
}

void CRangeControl::setSteps(int lineStep, int pageStep)
{
    if (lineStep == m_lineStep && pageStep == m_pageStep)
        return;
    m_lineStep = lineStep;
    m_pageStep = pageStep;
    stepChange();
}

void CRangeControl::addLine()
{
    setValue(m_value + m_lineStep);
}
void CRangeControl::subtractLine()
{
    setValue(m_value - m_lineStep);
}
void CRangeControl::addPage()
{
    setValue(m_value + m_pageStep);
}
void CRangeControl::subtractPage()
{
    setValue(m_value - m_pageStep);
}

bool CRangeControl::stepByKey(int key)
{
    // True means the key was a step key, even when the value already sits at the end and does not
    // move.
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Right:
        addLine();
        return true;
    case Qt::Key_Down:
    case Qt::Key_Left:
        subtractLine();
        return true;
    case Qt::Key_PageUp:
        addPage();
        return true;
    case Qt::Key_PageDown:
        subtractPage();
        return true;
    default:
        return false;
    }
}

int CRangeControl::bound(int value) const
{
    return std::clamp(value, m_minValue, m_maxValue);
}

void CRangeControl::valueChange()
{
}
void CRangeControl::rangeChange()
{
}
void CRangeControl::stepChange()
{
}

void CRangeControl::directSetValue(int value)
{
    m_prevValue = m_value;
    m_value = bound(value);
}
