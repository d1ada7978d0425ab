/*
 * Passes the editor's progress and error calls on as Qt signals, copying the text first, and
 * answers S_OK to every report.
 */
#include "host/app/CRecallProgressHandler.h"

HRESULT CRecallProgressHandler::MPReportProgress(int32_t, int32_t value, int32_t maximum, const unsigned short* text)
{
    const QString copy = text ? QString::fromUtf16(reinterpret_cast<const char16_t*>(text)) : QString();
    emit progressReported(value, maximum, copy);
    return S_OK;
}

HRESULT CRecallProgressHandler::MPReportError(int32_t, HRESULT code)
{
    emit errorReported(code);
    return S_OK;
}
