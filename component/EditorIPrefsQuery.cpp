/*
 * Keeps the preferences as variants under integer ids in two layers: stored values, and defaults
 * set in the constructor that apply where nothing is stored. Only the stored layer goes into the
 * project, so defaults are never written. Reading replaces that layer as a whole or not at all.
 * The user interface's own preferences are passed through to the owner's server.
 */
#include "component/EditorIPrefsQuery.h"

#include "component/CUserInterfaceServer.h"
#include "component/CompIMPInitialise.h"
#include "platform/zix/IMPClientInfo.h"

#include <QDataStream>
#include <QIODevice>
#include <QtEndian>

namespace {
constexpr int kOutputPortId = 9;
constexpr int kInputPortId = 8;

// The value types a preference holds, as the project stream numbers them:
// string, int, uint, bool, double, long long, unsigned long long. Others are
// refused before they are read, so a damaged project cannot make the reader
// allocate what its length fields claim.
bool preferenceType(quint32 type)
{
    // These ids belong to streams set to Qt_3_3. Newer stream versions number the types
    // differently: an int would arrive as 2 and be refused.
    return type == 3 || (type >= 16 && type <= 19) || type == 33 || type == 34;
}

bool readPreferences(QDataStream& stream, QMap<int, QVariant>& values)
{
    quint32 count = 0;
    stream >> count;
    // The status check ends the loop at the first failed read, however large the count claims to
    // be.
    for (quint32 i = 0; i < count && stream.status() == QDataStream::Ok; ++i) {
        qint32 key = 0;
        stream >> key;
        QIODevice* device = stream.device();
        // Peeked, not read, because the variant's own reader below needs the type again. The bytes
        // are big-endian, QDataStream's default order.
        const QByteArray type = device ? device->peek(4) : QByteArray();
        if (type.size() < 4 || !preferenceType(qFromBigEndian<quint32>(type.constData())))
            return false;
        QVariant value;
        stream >> value;
        values.insert(key, value);
    }
    return stream.status() == QDataStream::Ok;
}
} // namespace

EditorIPrefsQuery::EditorIPrefsQuery(CompIMPInitialise* owner) : m_owner(owner)
{
    setDefault(0, 0);
    for (int id : {1, 2, 3, 4, 10})
        setDefault(id, 1);
    // Until a port is chosen, getGUID thus yields a null id.
    setDefault(kInputPortId, QUuid().toString());
    setDefault(kOutputPortId, QUuid().toString());
}

void EditorIPrefsQuery::setDefault(int id, const QVariant& value)
{
    m_defaults.insert(id, value);
}

QVariant EditorIPrefsQuery::getDefault(int id) const
{
    return m_defaults.value(id);
}

QVariant EditorIPrefsQuery::getProperty(int id) const
{
    const auto it = m_values.constFind(id);
    // Presence decides, not the value: after setProperty(1, 0) the result is 0, not the default 1.
    // An id in neither layer gives an invalid variant.
    return it != m_values.cend() ? it.value() : getDefault(id);
}

bool EditorIPrefsQuery::propertyValueAvailable(int id, QVariant* value) const
{
    const auto it = m_values.constFind(id);
    if (it == m_values.cend())
        return false;
    if (value)
        *value = it.value();
    return true;
}

// Store only types that preferenceType accepts; one value of another type makes readFromStream
// refuse the whole saved set.
HRESULT EditorIPrefsQuery::setProperty(int id, const QVariant& value)
{
    m_values.insert(id, value);
    return S_OK;
}

QUuid EditorIPrefsQuery::getGUID(bool output) const
{
    // Text that is no UUID also gives a null id.
    return QUuid::fromString(getProperty(output ? kOutputPortId : kInputPortId).toString());
}

HRESULT EditorIPrefsQuery::getClientInfo(IMPClientInfo** info)
{
    IUnknown* host = m_owner ? m_owner->host() : nullptr;
    if (!info || !host)
        return E_FAIL;
    // By COM's rules a successful query adds a reference, which the caller must release.
    return host->QueryInterface(IMPClientInfoUUIDBytes, reinterpret_cast<LPVOID*>(info));
}

HRESULT EditorIPrefsQuery::writeToStream(QDataStream& stream)
{
    stream << m_values;
    return S_OK;
}

HRESULT EditorIPrefsQuery::readFromStream(QDataStream& stream)
{
    // Read aside first: a project cut short keeps the preferences it had.
    QMap<int, QVariant> values;
    if (!readPreferences(stream, values)) {
        qCWarning(componentLog, "The preferences in the project are damaged; the current ones are kept");
        return E_FAIL;
    }
    m_values.swap(values);
    return S_OK;
}

HRESULT EditorIPrefsQuery::writeUIPrefsToStream(QDataStream& stream)
{
    CUserInterfaceServer* server = m_owner ? m_owner->server() : nullptr;
    // Without a server nothing is written to the stream.
    return server ? server->CS_saveViaStream(stream) : E_FAIL;
}

HRESULT EditorIPrefsQuery::readUIPrefsFromStream(QDataStream& stream)
{
    CUserInterfaceServer* server = m_owner ? m_owner->server() : nullptr;
    return server ? server->CS_loadViaStream(stream) : E_FAIL;
}
