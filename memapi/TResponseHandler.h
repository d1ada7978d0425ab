#pragma once

#include "memapi/memapi_global.h"
#include "platform/zix/ZixResult.h"

#include <QMutex>
#include <QObject>
#include <QWaitCondition>

class IMemAPI;

// Sends one MIDI message and blocks the calling thread until an answer code
// arrives or the time-out passes. Construct and wait in the same thread; the
// answer comes from another one through msgReceived().
class MEMAPI_EXPORT TResponseHandler : public QObject {
    Q_OBJECT
public:
    explicit TResponseHandler(IMemAPI& api);
    ~TResponseHandler() override;

    virtual HRESULT wait(const void* message, int length, int timeoutMs);
    virtual void match(const unsigned char* data, int length);
    virtual void match(short element, short param, short channel);

    void msgReceived(HRESULT code);

private:
    IMemAPI* m_api;
    HRESULT m_result = ERROR_TIMEOUT;
    bool m_answered = false;
    QWaitCondition m_condition;
    // Held by the waiting thread except while it sleeps.
    QMutex m_mutex;
};
