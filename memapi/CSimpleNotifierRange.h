#pragma once

#include "memapi/CSimpleNotifier.h"
#include "memapi/memapi_global.h"

// One notifier for several consecutive channels of one parameter.
class MEMAPI_EXPORT CSimpleNotifierRange : public CSimpleNotifier {
    Q_OBJECT
public:
    CSimpleNotifierRange(QObject* parent, const char* name, int channelCount);
    ~CSimpleNotifierRange() override;

    void connectMemAPI() override;
    void disconnectMemAPI() override;

public slots:
    // Registrations made already stay until the next connect or disconnect.
    void setChannelCount(int channelCount);

protected:
    int m_channelCount;

private:
    // The count the registrations were made with: a disconnect leaves exactly those.
    int m_registeredCount = 0;
};
