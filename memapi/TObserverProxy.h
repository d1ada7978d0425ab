#pragma once

#include "memapi/memapi_global.h"

#include <QEvent>
#include <QObject>

// One per observer key: every value proxy of the key is connected to its
// trigger, which calls their process() at once, in the emitting thread.
class MEMAPI_EXPORT TObserverProxy : public QObject {
    Q_OBJECT
public:
    // The custom event that makes the observer trigger with the low 16 bits of its data.
    class MEMAPI_EXPORT TriggerEvent : public QEvent {
    public:
        static constexpr QEvent::Type kType = static_cast<QEvent::Type>(1000);
        explicit TriggerEvent(quintptr data);
        quintptr data() const;

    private:
        quintptr m_data;
    };

    TObserverProxy();
    ~TObserverProxy() override;

    virtual void activate(const quint8* data);
    bool event(QEvent* e) override;

    // Connects and disconnects a proxy's process slot, always directly.
    void attach(QObject* proxy);
    void detach(QObject* proxy);

signals:
    void trigger(const quint8* pMsg, int operation, quint32 extra);
};
