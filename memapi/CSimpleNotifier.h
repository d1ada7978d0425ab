#pragma once

#include "memapi/IMemAPI.h"
#include "memapi/TMemProxy.h"
#include "memapi/memapi_global.h"

#include <QObject>

// Binds one named address to a slot of any QObject: keeps the last value,
// signals its changes in the GUI thread and writes values set on it back to
// the memory.
class MEMAPI_EXPORT CSimpleNotifier : public QObject, public TMemProxy {
    Q_OBJECT
    Q_PROPERTY(QString namedAddress READ namedAddress WRITE setNamedAddress)
    Q_PROPERTY(bool undoEnable READ isUndoEnable WRITE setUndoEnable)
    Q_PROPERTY(int numDefaultKind READ numDefaultKind WRITE setNumDefaultKind)
    Q_PROPERTY(bool alwaysUpdate READ alwaysUpdate WRITE setAlwaysUpdate)
public:
    CSimpleNotifier(QObject* parent, const char* name);
    ~CSimpleNotifier() override;

    static CSimpleNotifier* Create(IMemAPI& api, QObject* receiver, const QString& namedAddress, int channel,
                                   const char* slot, CSimpleNotifier* existing, void* userData);
    static CSimpleNotifier* Create(IMemAPI& api, QObject* receiver, const IMemAPI::TSingleAddress* address, int channel,
                                   const char* slot, CSimpleNotifier* existing, void* userData);

    void connectMemAPI() override;
    QString namedAddress() const override;
    bool isUndoEnable() const override;
    int numDefaultKind() const override;
    virtual int getValue() const;
    virtual void triggerValueChanged();
    virtual int clipWithinRange(int value) const;
    virtual bool inActiveMode() const;

    bool alwaysUpdate() const;
    void* userData() const;

public slots:
    void process(const quint8* rawData, int operation, quint32 extra) override;
    void setNamedAddress(const QString& text) override;
    void setUndoEnable(bool enable) override;
    void setNumDefaultKind(int kind) override;
    void setAlwaysUpdate(bool always);
    virtual void setValue(int value);

signals:
    void valueChanged(int value);
    void valueChangedObj(int value, CSimpleNotifier* notifier);

protected:
    // True when the parameter's shown or enabled state changed since the last
    // successful query.
    bool visibilityChanged();

    static CSimpleNotifier* prepare(QObject* receiver, const char* slot, CSimpleNotifier* existing, void* userData,
                                    QObject** target);

    bool m_stateKnown = false;
    int m_lastEnabled = 0;
    int m_lastVisible = 0;
    mutable int m_value = static_cast<int>(0xDEADBEEF);
    void* m_userData = nullptr;
    int m_alwaysUpdate = 0;
};
