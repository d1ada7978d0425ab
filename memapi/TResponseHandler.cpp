#include "memapi/TResponseHandler.h"

#include "memapi/IMemAPI.h"

#include <QDeadlineTimer>
#include <QMutexLocker>

TResponseHandler::TResponseHandler(IMemAPI& api) : m_api(&api)
{
    m_mutex.lock();
    m_api->MAPI_setIncomingMidiMsgParamChangeHandle(this);
}

TResponseHandler::~TResponseHandler() = default;

void TResponseHandler::match(const unsigned char*, int)
{
}

void TResponseHandler::match(short, short, short)
{
}

void TResponseHandler::msgReceived(HRESULT code)
{
    {
        // Waits until the waiting thread sleeps, so the answer is never lost.
        QMutexLocker locker(&m_mutex);
        m_result = code;
        m_answered = true;
    }
    m_condition.wakeAll();
}

HRESULT TResponseHandler::wait(const void* message, int length, int timeoutMs)
{
    HRESULT result = S_OK;
    if (length >= 1)
        result = m_api->MAPI_writeMIDI(message, length);
    if (result == S_OK) {
        const QDeadlineTimer deadline(timeoutMs);
        while (!m_answered && m_condition.wait(&m_mutex, deadline)) {
        }
        if (!m_answered)
            result = ERROR_TIMEOUT;
    }
    // An answer stored wins; without one m_result still holds the time-out it
    // started with, which is also what a failed send reports.
    if (m_result != S_OK)
        result = m_result;
    m_mutex.unlock();
    m_api->MAPI_setIncomingMidiMsgParamChangeHandle(nullptr);
    return result;
}
