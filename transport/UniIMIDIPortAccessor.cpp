/*
 * Keeps one map per direction from identifier to port text, filled by init() and written back by
 * Release(). In the settings each direction has two lists, texts and identifiers, paired by
 * position. Loading looks up each present port's text to find its identifier again and creates one
 * for a text not yet known. Lookups afterwards use the maps alone.
 */
#include "transport/UniIMIDIPortAccessor.h"

#include <QSettings>

namespace {

QString namesKey(bool output)
{
    return output ? QStringLiteral("/preferences/SystemPorts/Output/portNames")
                  : QStringLiteral("/preferences/SystemPorts/Input/portNames");
}

QString idsKey(bool output)
{
    return output ? QStringLiteral("/preferences/SystemPorts/Output/portIds")
                  : QStringLiteral("/preferences/SystemPorts/Input/portIds");
}

} // namespace

UniIMIDIPortAccessor::UniIMIDIPortAccessor(const QString& domain, const QString& product)
    : m_domain(domain), m_product(product)
{
}

UniIMIDIPortAccessor::~UniIMIDIPortAccessor() = default;

void UniIMIDIPortAccessor::init()
{
    load(false);
    load(true);
}

void UniIMIDIPortAccessor::load(bool output)
{
    const QSettings settings(QSettings::IniFormat, QSettings::UserScope, m_domain, m_product);
    const QStringList names = settings.value(namesKey(output)).toStringList();
    const QStringList ids = settings.value(idsKey(output)).toStringList();
    QMap<QUuid, QString>& map = output ? m_outputs : m_inputs;
    const int count = getNumberOfPlugs(output);
    for (int i = 0; i < count; ++i) {
        // Index 0 gives a text such as "1;Piano<[Inp]>". The number is part of what is looked up,
        // so a device listed at another position counts as a different port.
        const QString text = QString::number(i + 1) + QLatin1Char(';') + identifierForIndex(i, output);
        const qsizetype k = names.indexOf(text);
        // A text without a partner in the identifier list is treated as unknown.
        const QUuid id = k >= 0 && k < ids.size() ? QUuid::fromString(ids.at(k)) : QUuid::createUuid();
        map[id] = text;
    }
}

void UniIMIDIPortAccessor::Release()
{
    save(false);
    save(true);
    delete this;
}

void UniIMIDIPortAccessor::save(bool output)
{
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, m_domain, m_product);
    // Starting from the stored lists keeps the entries of ports that are absent in this run.
    QStringList names = settings.value(namesKey(output)).toStringList();
    QStringList ids = settings.value(idsKey(output)).toStringList();
    const QMap<QUuid, QString>& map = output ? m_outputs : m_inputs;
    bool added = false;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        const QString id = it.key().toString();
        if (!ids.contains(id)) {
            // Both lists grow together, because load() pairs them by position.
            names.append(it.value());
            ids.append(id);
            added = true;
        }
    }
    if (!added)
        return;
    settings.setValue(namesKey(output), names);
    settings.setValue(idsKey(output), ids);
}

// The identifier is the text without its number, as in "Piano<[Out]>". Inputs are searched before
// outputs, and no match gives a null identifier.
QUuid UniIMIDIPortAccessor::portIdentity(const QString& identifier, bool)
{
    for (const QMap<QUuid, QString>* map : {&m_inputs, &m_outputs}) {
        for (auto it = map->cbegin(); it != map->cend(); ++it) {
            if (it.value().section(QLatin1Char(';'), 1, 1) == identifier)
                return it.key();
        }
    }
    return QUuid();
}

QString UniIMIDIPortAccessor::portName(const QUuid& id)
{
    // The result still carries the number, as in "1;Piano<[Inp]>".
    if (m_inputs.contains(id))
        return m_inputs.value(id);
    if (m_outputs.contains(id))
        return m_outputs.value(id);
    return QStringLiteral("<unknown port name>");
}

int UniIMIDIPortAccessor::numberOfPlugs(bool output)
{
    return int((output ? m_outputs : m_inputs).size());
}

const QMap<QUuid, QString> UniIMIDIPortAccessor::plugs(bool output)
{
    return output ? m_outputs : m_inputs;
}
