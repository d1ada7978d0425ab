#pragma once

#include "transport/IMIDIPortAccessor.h"
#include "transport/transport_global.h"

// A port directory that gives every port a stable identifier: the identifier
// once given to a port's text number;name is kept in the settings store and
// found again in later runs. A platform accessor supplies the ports.
class TRANSPORT_EXPORT UniIMIDIPortAccessor : public IMIDIPortAccessor {
public:
    UniIMIDIPortAccessor(const QString& domain, const QString& product);

    // Saves identifiers given in this run, then deletes the accessor.
    void Release() override;
    QUuid portIdentity(const QString& identifier, bool output) override;
    QString portName(const QUuid& id) override;
    int numberOfPlugs(bool output) override;
    const QMap<QUuid, QString> plugs(bool output) override;
    virtual ~UniIMIDIPortAccessor();

    virtual QString identifierForIndex(int index, bool output) const = 0;
    virtual int getNumberOfPlugs(bool output) const = 0;

    void init();

private:
    void load(bool output);
    void save(bool output);

    QMap<QUuid, QString> m_inputs;
    QMap<QUuid, QString> m_outputs;
    QString m_domain;
    QString m_product;
};
