#include "memapi/TResponseHandler.h"

#include "memapi/IMemAPI.h"

#include <QDeadlineTimer>

TResponseHandler::TResponseHandler(IMemAPI& api) : m_api(&api)
{
    m_mutex.lock();
    m_api->MAPI_setIncomingMidiMsgParamChangeHandle(this);
}

TResponseHandler::~TResponseHandler() = default;

void TResponseHandler::match(const unsigned char*, int) {}

void TResponseHandler::match(short, short, short) {}

void TResponseHandler::msgReceived(HRESULT code)
{
    m_mutex.lock();
    m_result = code;
    m_answered = true;
    m_mutex.unlock();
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
        if (m_result != S_OK)
            result = m_result;
    }
    // A failed send is reported as itself; there was nothing to wait for.
    m_mutex.unlock();
    m_api->MAPI_setIncomingMidiMsgParamChangeHandle(nullptr);
    return result;
}
