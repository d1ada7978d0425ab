/*
 * Extends the single-channel notifier to consecutive channels by registering the same observer
 * once under each channel's key.
 */
#include "memapi/CSimpleNotifierRange.h"

CSimpleNotifierRange::CSimpleNotifierRange(QObject* parent, const char* name, int channelCount)
    : CSimpleNotifier(parent, name), m_channelCount(channelCount)
{
}

CSimpleNotifierRange::~CSimpleNotifierRange()
{
    // Virtual calls made here still reach this class's disconnectMemAPI; from the base destructor
    // they would not.
    disconnectBeforeDestruction();
}

void CSimpleNotifierRange::connectMemAPI()
{
    if (!memAPIReady() || !m_memApi)
        return;
    ++m_silent;
    // Fixed here so that a later setChannelCount cannot change what a disconnect removes. Channel
    // 4 with a count of 3 registers 6, 5 and 4.
    m_registeredCount = m_channelCount;
    for (int c = channel + m_registeredCount - 1; c >= channel; --c)
        m_memApi->MAPI_registerObserver(this, MAPI_observerKey(element, param, c));
    --m_silent;
}

void CSimpleNotifierRange::disconnectMemAPI()
{
    if (m_connected && memAPIReady() && m_memApi) {
        for (int c = channel + m_registeredCount - 1; c >= channel; --c)
            m_memApi->MAPI_unregisterObserver(this, MAPI_observerKey(element, param, c));
    }
    m_registeredCount = 0;
    m_connected = 0;
}

void CSimpleNotifierRange::setChannelCount(int channelCount)
{
    m_channelCount = channelCount;
}
