#pragma once

#include "memapi/memapi_global.h"

#include <QMutex>
#include <QThread>
#include <QWaitCondition>

#include <cstdint>

class IMemAPI;

// The base of the memory task thread. The device implementation's run()
// drains its changed addresses, calls alertProxy for each and sleeps in
// sleepUntilAlerted() when nothing is pending.
class MEMAPI_EXPORT MemAPITask : public QThread {
    Q_OBJECT
public:
    explicit MemAPITask(IMemAPI* api);
    ~MemAPITask() override;

    void run() override;
    virtual void requestTermination();
    virtual void processSingleElement(int element);

    void alert() const;
    bool wakeRequest() const;
    bool alertProxy(int element, int param, int channel);
    bool terminationRequested() const;

protected:
    // Sleeps until an alert is pending or termination is requested, then
    // takes the pending alerts off the wake count and answers how many.
    int32_t sleepUntilAlerted();

    IMemAPI* m_api;
    mutable QWaitCondition m_wakeCondition;
    int m_terminate = 0;
    // Pending wake requests; changed and read only with InterlockedExchangeAdd.
    mutable int32_t m_wakeCount = 0;

private:
    // Pairs with the condition so an alert between test and sleep is not lost.
    mutable QMutex m_wakeMutex;
};
