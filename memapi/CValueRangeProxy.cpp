/*
 * Holds a notifier's value between m_min and m_max and steps it by one. The bounds come from the
 * memory on connection unless setRange gave them first, and both steps go through setValue.
 */
#include "memapi/CValueRangeProxy.h"

#include <algorithm>

CValueRangeProxy::CValueRangeProxy(QObject* parent, const char* name) : CSimpleNotifier(parent, name)
{
}

CValueRangeProxy::~CValueRangeProxy()
{
    disconnectBeforeDestruction();
}

void CValueRangeProxy::connectMemAPI()
{
    CSimpleNotifier::connectMemAPI();
    // The range is the parameter's range on channel 0, whatever the notifier's channel.
    if (memAPIReady() && m_memApi && !m_rangeSet) {
        m_min = m_memApi->MAPI_getIndParamMin(element, param, 0, nullptr);
        m_max = m_memApi->MAPI_getIndParamMax(element, param, 0, nullptr);
    }
}

int CValueRangeProxy::clipWithinRange(int value) const
{
    return std::min(std::max(value, m_min), m_max);
}

bool CValueRangeProxy::inActiveMode() const
{
    return m_activeMode != 0;
}

void CValueRangeProxy::enableActiveMode()
{
    m_activeMode = 1;
}
void CValueRangeProxy::disableActiveMode()
{
    m_activeMode = 0;
}

void CValueRangeProxy::incValue()
{
    if (m_value < m_max)
        setValue(m_value + 1);
}

void CValueRangeProxy::decValue()
{
    if (m_value > m_min)
        setValue(m_value - 1);
}

void CValueRangeProxy::setRange(int low, int high)
{
    // Marks the range as the caller's, so a later connectMemAPI does not replace it.
    m_rangeSet = 1;
    m_min = low;
    // Stored as an inclusive bound: setRange(0, 128) keeps 0 to 127, and incValue stops at 127.
    m_max = high - 1;
}
