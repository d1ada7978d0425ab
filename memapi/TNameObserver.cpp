/*
 * Keeps a text field and a name held in consecutive parameters in step. A refresh reaching
 * process() only raises a counter and posts emissionBridge(); the posted call reads the name from
 * the memory and emits nameChange. An edit goes the other way through setName(), which stores the
 * text, writes it packed and emits at once. m_name holds the name last read or set, and setName()
 * compares with it to skip an unchanged text.
 */
#include "memapi/TNameObserver.h"

#include "memapi/MemAPITask.h"
#include "memapi/TMemApiLocker.h"
#include "platform/qtzixserver/TMarshallEvent.h"
#include "utilities/SystemUtilities.h"

#include <QLineEdit>

namespace {

// Four characters of the name from position first, first character in the
// most significant byte: blanks past its end, 0 for one beyond Latin-1.
int packedCharacters(const QString& name, int first)
{
    // "Ab" from position 0 gives 0x41622020, and "Piano" from position 4 gives 0x6F202020.
    uint32_t packed = 0;
    for (int i = first; i < first + 4; ++i) {
        const char16_t u = i < name.size() ? name.at(i).unicode() : u' ';
        packed = packed << 8 | (u > 255 ? 0u : static_cast<uint32_t>(u));
    }
    return static_cast<int>(packed);
}

} // namespace

TNameObserver::TNameObserver(QObject* parent, QString namedAddress, int firstChar, int charCount)
    : QObject(parent),
      m_firstParam(static_cast<uint8_t>(firstChar / 4)),
      m_paramCount(static_cast<uint8_t>(charCount / 4))
{
    // m_memApi is still null during construction, so this only stores the address; parsing and
    // connecting come later.
    setNamedAddress(namedAddress);
}

TNameObserver::~TNameObserver()
{
    disconnectBeforeDestruction();
}

TNameObserver* TNameObserver::CreateAndConnect(QObject* field, const QString& namedAddress, bool longName)
{
    if (!field)
        return nullptr;
    // The field becomes the parent and so deletes the observer with itself. 16 characters make
    // four parameters, 4 make one.
    auto* observer = new TNameObserver(field, namedAddress, 0, longName ? 16 : 4);
    // These connections are matched by text at run time, so field may be any QObject, but a signal
    // or slot it lacks costs only a warning and leaves that link unmade.
    const char* accept = longName ? SLOT(setLongNameFromParent()) : SLOT(setShortNameFromParent());
    connect(field, SIGNAL(returnPressed()), observer, accept);
    connect(field, SIGNAL(acceptEdit()), observer, accept);
    // An aborted edit changes nothing in the memory; the reload emits the stored name again, which
    // puts the old text back in the field.
    connect(field, SIGNAL(abortEdit()), observer, SLOT(reloadValues()));
    connect(observer, SIGNAL(nameChange(const QString&)), field, SLOT(setText(const QString&)));
    return observer;
}

void TNameObserver::connectMemAPI()
{
    if (!NS_Utilities::mainThreadRunning() || !memAPIReady() || !m_memApi || !m_connected)
        return;
    // One registration for each parameter: a long name at param 20 listens to 20 through 23.
    // disconnectMemAPI() must walk the same range.
    for (int p = param; p < param + m_paramCount; ++p)
        m_memApi->MAPI_registerObserver(this, MAPI_observerKey(element, p, channel));
    doReloadValues(false);
    // Scheduled even when the name equals m_name, as an empty one does at first, so that the field
    // is set in any case. If the reload has scheduled already, this only raises the counter.
    scheduleEmission();
}

void TNameObserver::disconnectMemAPI()
{
    if (memAPIReady() && m_connected && m_memApi) {
        for (int p = param; p < param + m_paramCount; ++p)
            m_memApi->MAPI_unregisterObserver(this, MAPI_observerKey(element, p, channel));
    }
    m_connected = 0;
}

// May run in the memory task's thread: only counts and posts.
void TNameObserver::process(const quint8*, int operation, quint32)
{
    if (operation == kRefresh && memAPIReady() && m_memApi)
        scheduleEmission();
}

void TNameObserver::reloadValues()
{
    process(nullptr, kRefresh, 0);
}

void TNameObserver::scheduleEmission()
{
    // Without a dispatcher nothing can be posted: count nothing, or the
    // observer would wait forever for an emission that never comes.
    if (!TMarshallEvent::dispatcherRunning()) {
        qCDebug(memapiLog) << "name emission not posted: no dispatcher runs";
        return;
    }
    // Only the call that finds 0 posts; three refreshes before the posted call runs raise the
    // counter to 3 but cause one emission.
    if (InterlockedExchangeAdd(&m_emitPending, 1) != 0)
        return;
    if (!TMarshallEvent::post(this, &TNameObserver::emissionBridge)) {
        qCDebug(memapiLog) << "name emission not posted: the dispatcher stopped";
        InterlockedExchangeAdd(&m_emitPending, -1);
    }
}

void TNameObserver::emissionBridge(QObject* object)
{
    if (auto* observer = qobject_cast<TNameObserver*>(object))
        observer->emitName();
}

void TNameObserver::emitName()
{
    const int32_t pending = InterlockedExchangeAdd(&m_emitPending, 0);
    if (pending < 1)
        return;
    InterlockedExchangeAdd(&m_emitPending, -pending);
    // Read without scheduling: this emission already tells of a changed name.
    readName();
    // Emitted even when the name is unchanged, which reloadValues() relies on to restore a field.
    // The flag is true for a name of one parameter.
    emit nameChange(m_paramCount <= 1, m_name);
    emit nameChange(m_name);
}

void TNameObserver::doReloadValues(bool)
{
    if (readName())
        scheduleEmission();
}

// Answers whether the name in the memory differs from the one last read or set.
bool TNameObserver::readName()
{
    // Off the main thread nothing is read and m_name stays as it was.
    if (!NS_Utilities::mainThreadRunning() || !m_memApi || !memAPIReady())
        return false;
    QString text;
    for (int p = param; p < param + m_paramCount; ++p) {
        const auto v = static_cast<uint32_t>(m_memApi->MAPI_getIndParam(element, p, channel, false, nullptr));
        for (int shift = 24; shift >= 0; shift -= 8) {
            const auto c = static_cast<uint8_t>(v >> shift);
            // A zero byte ends this parameter's characters only; the next parameter is still read.
            // 0x41620043 gives "Ab", while the blanks of 0x41622020 are kept as part of the name.
            if (c == 0)
                break;
            text += QChar::fromLatin1(static_cast<char>(c));
        }
    }
    if (text == m_name)
        return false;
    m_name = text;
    return true;
}

void TNameObserver::setShortNameFromParent()
{
    // A parent that is no QLineEdit makes this do nothing.
    if (auto* edit = qobject_cast<QLineEdit*>(parent())) {
        setShortName(edit->text());
        edit->clearFocus();
    }
}

void TNameObserver::setLongNameFromParent()
{
    if (auto* edit = qobject_cast<QLineEdit*>(parent())) {
        setLongName(edit->text());
        edit->clearFocus();
    }
}

void TNameObserver::setLongName(const QString& text)
{
    setName(false, text);
}

void TNameObserver::setShortName(const QString& text)
{
    setName(true, text);
}

QString TNameObserver::getName()
{
    return m_name;
}

void TNameObserver::setName(bool shortName, const QString& name)
{
    // An observer of a long name refuses a short one, which would replace only its first four
    // characters.
    if (shortName && m_paramCount != 1)
        return;
    if (name == m_name)
        return;
    m_name = name;
    // Without an interface the name is still kept and announced, but not written.
    if (m_memApi)
        writeName(shortName ? 1 : 4, name);
    emit nameChange(shortName, m_name);
    emit nameChange(m_name);
}

// Under the interface lock with notifications suspended, so the observers
// hear of the name once, through the first parameter, not of each write.
void TNameObserver::writeName(int paramCount, const QString& name)
{
    TMemApiLocker locker(m_memApi);
    m_memApi->MAPI_suspendNotifications(true);
    // Parameter p takes the characters from p * 4 on, so a long name puts 0 to 3 in the first and
    // 12 to 15 in the last; text beyond that is not written.
    for (int p = 0; p < paramCount; ++p)
        m_memApi->MAPI_setIndParam(element,
                                   param + p,
                                   channel,
                                   packedCharacters(name, p * 4),
                                   m_memApi->MAPI_dirtyAllFlags(nullptr),
                                   IMemAPI::kUserEdit);
    // Must match the suspension above, as the interface counts them, and comes before the alert so
    // that this method's own suspension is over by then.
    m_memApi->MAPI_suspendNotifications(false);
    MemAPITask* task = m_memApi->MAPI_memApiTaskObject(nullptr);
    // S_OK means that notifications are blocked, and then no alert is sent.
    if (task && m_memApi->MAPI_blocked() != S_OK)
        task->alertProxy(element, param, channel);
}
