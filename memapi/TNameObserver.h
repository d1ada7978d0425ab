#pragma once

#include "memapi/TMemProxy.h"
#include "memapi/memapi_global.h"

#include <QObject>
#include <QString>

#include <cstdint>

// Binds a text field to a name the device keeps four characters per
// parameter: a short name in one parameter or a long one in four. The first
// character sits in the most significant byte.
class MEMAPI_EXPORT TNameObserver : public QObject, public TMemProxy {
    Q_OBJECT
public:
    TNameObserver(QObject* parent, QString namedAddress, int firstChar, int charCount);
    ~TNameObserver() override;

    static TNameObserver* CreateAndConnect(QObject* field, const QString& namedAddress, bool longName);

    void connectMemAPI() override;
    void disconnectMemAPI() override;

public slots:
    void process(const quint8* rawData, int operation, quint32 extra) override;
    void setLongName(const QString& text);
    void setShortName(const QString& text);
    void setShortNameFromParent();
    void setLongNameFromParent();
    void setName(bool shortName, const QString& name);
    QString getName();
    void reloadValues();

signals:
    void nameChange(bool shortName, const QString& name);
    void nameChange(const QString& name);

private:
    void scheduleEmission();
    static void emissionBridge(QObject* observer);
    void emitName();
    void doReloadValues(bool);
    bool readName();
    void writeName(int paramCount, const QString& name);

    uint8_t m_firstParam;
    uint8_t m_paramCount;
    // Deferred emissions in flight; changed only with InterlockedExchangeAdd.
    int32_t m_emitPending = 0;
    QString m_name;
};
