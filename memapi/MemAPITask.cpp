/*
 * Supplies the wake, stop and notify steps for a derived thread's loop. alert() raises a count and
 * wakes the sleeper, sleepUntilAlerted() takes the count off, and alertProxy() activates the
 * observer of an address.
 */
#include "memapi/MemAPITask.h"

#include "memapi/IMemAPI.h"
#include "memapi/TMemApiLocker.h"
#include "memapi/TObserverProxy.h"
#include "utilities/SystemUtilities.h"

#include <QMutexLocker>

MemAPITask::MemAPITask(IMemAPI* api) : m_api(api)
{
}

MemAPITask::~MemAPITask() = default;

void MemAPITask::run()
{
}

void MemAPITask::processSingleElement(int)
{
}

void MemAPITask::requestTermination()
{
    {
        QMutexLocker locker(&m_wakeMutex);
        m_terminate = 1;
    }
    // Twice, for a loop that tests the wake count and then sleeps without the
    // wake mutex: the first wake-up can fall between the two and be lost.
    alert();
    alert();
}

bool MemAPITask::terminationRequested() const
{
    QMutexLocker locker(&m_wakeMutex);
    return m_terminate != 0;
}

void MemAPITask::alert() const
{
    InterlockedExchangeAdd(&m_wakeCount, 1);
    // A sleeper holds this mutex from its test until it waits, so the wake-up cannot fall between
    // the two.
    QMutexLocker locker(&m_wakeMutex);
    m_wakeCondition.wakeAll();
}

bool MemAPITask::wakeRequest() const
{
    return InterlockedExchangeAdd(&m_wakeCount, 0) > 0;
}

int32_t MemAPITask::sleepUntilAlerted()
{
    QMutexLocker locker(&m_wakeMutex);
    while (!wakeRequest() && !m_terminate)
        m_wakeCondition.wait(&m_wakeMutex);
    const int32_t found = InterlockedExchangeAdd(&m_wakeCount, 0);
    // Subtracts only what was read: with 3 found and 1 added since, 1 stays pending.
    InterlockedExchangeAdd(&m_wakeCount, -found);
    return found;
}

bool MemAPITask::alertProxy(int element, int param, int channel)
{
    if (!m_api)
        return false;
    // Held across the search and the activation, so the registry cannot change between them.
    TMemApiLocker locker(m_api);
    TObserverProxy* observer = m_api->MAPI_findObserver(MAPI_observerKey(element, param, channel), nullptr);
    if (!observer || m_api->MAPI_blocked() == S_OK)
        return false;
    observer->activate(nullptr);
    return true;
}
