#pragma once

#include "memapi/MemAPITask.h"

#include <QList>
#include <QMutex>
#include <QWaitCondition>

class CPrmCtrl;

// The memory task as the memory interface will run it for a hub: drains the
// hub's address change queue, alerts the observers of every address taken
// and sleeps until the next wake-up. Keeps what it took and how often it
// woke, for tests to wait on.
class HubDrainTask : public MemAPITask {
public:
    struct Address {
        int block = 0;
        int element = 0;
        int param = 0;
        bool operator==(const Address&) const = default;
    };

    HubDrainTask(IMemAPI* api, CPrmCtrl* hub);

    void run() override;

    QList<Address> taken() const;
    // Blocks until count addresses have been taken in all; false when the
    // task ended first or ten seconds passed (a safety bound, not a timing).
    bool waitForTaken(int count) const;
    // Held by a test, no pass over the queue runs: what is queued meanwhile
    // is drained in one pass once it is let go.
    QMutex& passLock() { return m_passMutex; }

private:
    void drainPass();

    CPrmCtrl* m_hub;
    QMutex m_passMutex;
    mutable QMutex m_takenMutex;
    mutable QWaitCondition m_takenChanged;
    QList<Address> m_taken;
    bool m_ended = false;
};
