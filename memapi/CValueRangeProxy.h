#pragma once

#include "memapi/CSimpleNotifier.h"
#include "memapi/memapi_global.h"

// A notifier whose value is kept inside a range, stepped by one.
class MEMAPI_EXPORT CValueRangeProxy : public CSimpleNotifier {
    Q_OBJECT
public:
    CValueRangeProxy(QObject* parent, const char* name);
    ~CValueRangeProxy() override;

    void connectMemAPI() override;
    int clipWithinRange(int value) const override;
    bool inActiveMode() const override;

public slots:
    void enableActiveMode();
    void disableActiveMode();
    void incValue();
    void decValue();
    // The upper bound is exclusive.
    void setRange(int low, int high);

protected:
    int m_min = 0;
    int m_max = 0;
    int m_activeMode = 1;
    int m_rangeSet = 0;
};
