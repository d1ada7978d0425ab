#pragma once

#include "memapi/IMemAPI.h"
#include "memapi/TMemProxy.h"
#include "memapi/V_Guard.h"
#include "utilities/SystemUtilities.h"

#include <QObject>
#include <QWidget>

#include <atomic>

// A bound control that counts where its refreshes run; off the GUI thread
// it defers itself as every control of the system does.
class CountingProxy : public QWidget, public TMemProxy {
    Q_OBJECT
public:
    ~CountingProxy() override { disconnectBeforeDestruction(); }

    void connectMemAPI() override
    {
        if (memAPIReady() && m_memApi)
            m_memApi->MAPI_registerObserver(this, observerKey());
    }
    bool disableAutoHide() const override { return noAutoHide; }

    bool noAutoHide = false;
    std::atomic<int> offThreadCalls{0};
    int guiCalls = 0;
    int lastValue = -1;

public slots:
    void process(const quint8*, int, quint32) override
    {
        if (!NS_Utilities::mainThreadRunning()) {
            ++offThreadCalls;
            MAPI_postObserverEvent(m_memApi, this);
            return;
        }
        ++guiCalls;
        if (m_memApi && memAPIReady())
            lastValue = m_memApi->MAPI_getIndParam(element, param, channel, false, nullptr);
    }
};
