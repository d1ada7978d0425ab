#pragma once

#include "memapi/memapi_global.h"

#include <QEvent>
#include <QHash>
#include <QMetaObject>
#include <QObject>

class TMemProxyBasic;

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

    // Connects a proxy's process() to the trigger, always directly; object is
    // the proxy's QObject side, whose end ends the connection. Each attach
    // adds a connection; detach drops all of the object's.
    void attach(QObject* object, TMemProxyBasic* proxy);
    void detach(QObject* object);

signals:
    void trigger(const quint8* pMsg, int operation, quint32 extra);

private:
    // Connections of objects that ended without detaching are dropped here.
    void dropEnded();

    QMultiHash<QObject*, QMetaObject::Connection> m_connections;
};
