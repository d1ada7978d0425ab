#pragma once

#include "host/app/app_global.h"
#include "platform/zix/IMPClientProgressHandler.h"

#include <QObject>
#include <QString>

// The host's progress handler for a recall running on a worker thread. The
// editor frees a text after the call returns, so the text is copied during
// the call; the reports reach the GUI thread through queued signals.
class HOSTAPP_EXPORT CRecallProgressHandler : public QObject, public IMPClientProgressHandler {
    Q_OBJECT
public:
    using QObject::QObject;

    HRESULT MPReportProgress(int32_t reserved, int32_t value, int32_t maximum, const unsigned short* text) override;
    HRESULT MPReportError(int32_t reserved, HRESULT code) override;

signals:
    // text is null when the report gave none.
    void progressReported(int value, int maximum, const QString& text);
    void errorReported(int code);
};
