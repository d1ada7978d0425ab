/*
 * Moves address changes from the hub's queue to the proxy and into a list that tests can wait on.
 * Each pass empties the queue under the pass lock, then the thread sleeps until alerted. A second
 * mutex guards the list and the end flag, and its condition wakes waiters.
 */
#include "tests/support/HubDrainTask.h"

#include "core/control/CPrmCtrl.h"

#include <QDeadlineTimer>
#include <QMutexLocker>

HubDrainTask::HubDrainTask(IMemAPI* api, CPrmCtrl* hub) : MemAPITask(api), m_hub(hub)
{
}

void HubDrainTask::run()
{
    while (!terminationRequested()) {
        drainPass();
        sleepUntilAlerted();
    }
    QMutexLocker locker(&m_takenMutex);
    m_ended = true;
    m_takenChanged.wakeAll();
}

void HubDrainTask::drainPass()
{
    QMutexLocker pass(&m_passMutex);
    int block = 0;
    int element = 0;
    int param = 0;
    while (m_hub->GetEditorAddressChange(block, element, param)) {
        // Alerting comes before listing, so once waitForTaken succeeds, the alerts for those
        // addresses have been made.
        alertProxy(block, param, element);
        QMutexLocker locker(&m_takenMutex);
        m_taken.append({block, element, param});
        m_takenChanged.wakeAll();
    }
}

QList<HubDrainTask::Address> HubDrainTask::taken() const
{
    QMutexLocker locker(&m_takenMutex);
    return m_taken;
}

bool HubDrainTask::waitForTaken(int count) const
{
    // One deadline spans all wake-ups, so frequent additions cannot extend the wait.
    const QDeadlineTimer bound(10000);
    QMutexLocker locker(&m_takenMutex);
    while (m_taken.size() < count && !m_ended)
        if (!m_takenChanged.wait(&m_takenMutex, bound))
            break;
    return m_taken.size() >= count;
}
