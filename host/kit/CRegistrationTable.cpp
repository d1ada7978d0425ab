/*
 * Keeps the port uses as rows and logs each call with its result, refused ones included.
 * registerPort holds m_lock across the change and the log entry, so the log follows the order of
 * the changes. apply and indexOfUse rely on that lock and must not take it again, as a QMutex is
 * not recursive.
 */
#include "host/kit/CRegistrationTable.h"

#include "platform/zix/IMPPortConnectionService.h"

HRESULT CRegistrationTable::registerPort(int mode, const QUuid& port, bool listed, bool output, const QString& suffix,
                                         const V_GUID& component, IMPInitialise* client, int group)
{
    QMutexLocker locker(&m_lock);
    const HRESULT result = apply(mode, {port, output, suffix, component, client, group}, listed);
    m_calls.append({mode, port, result});
    return result;
}

HRESULT CRegistrationTable::apply(int mode, const CPortRegistration& use, bool listed)
{
    // Release is decided before the listed check, so a port that has vanished can still be given
    // up. S_FALSE means that no row matched; the direction is not compared.
    if (mode == kMPReleasePort) {
        const qsizetype removed = m_registrations.removeIf([&](const CPortRegistration& r) {
            return r.port == use.port && r.client == use.client && r.group == use.group;
        });
        return removed ? S_OK : S_FALSE;
    }
    if (mode != kMPRegisterPort && mode != kMPMovePort) {
        qCWarning(kitLog, "Port registration mode %d is unknown", mode);
        return E_INVALIDARG;
    }
    if (!listed || !use.client) {
        qCWarning(kitLog).noquote() << "A port registration for" << use.port.toString()
                                    << "was refused:" << (use.client ? "the port is not listed" : "no client");
        return E_INVALIDARG;
    }
    // A move and a second registration both leave the client one port per row.
    const qsizetype index = indexOfUse(use.client, use.group, use.output);
    // A client that uses output A in group 0 and registers output B there gets its row overwritten
    // with B.
    if (index >= 0)
        m_registrations[index] = use;
    else
        m_registrations.append(use);
    return S_OK;
}

qsizetype CRegistrationTable::indexOfUse(const IMPInitialise* client, int group, bool output) const
{
    for (qsizetype i = 0; i < m_registrations.size(); ++i) {
        const CPortRegistration& r = m_registrations[i];
        if (r.client == client && r.group == group && r.output == output)
            return i;
    }
    return -1;
}

QList<CPortRegistration> CRegistrationTable::registrations() const
{
    QMutexLocker locker(&m_lock);
    return m_registrations;
}

QList<CRegistrationCall> CRegistrationTable::calls() const
{
    QMutexLocker locker(&m_lock);
    return m_calls;
}
