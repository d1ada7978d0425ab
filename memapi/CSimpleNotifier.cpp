/*
 * Links one parameter in the memory to Qt signals, in both directions. A change in memory arrives
 * at process, which sees that it is handled in the GUI thread, reads the value and passes it to
 * setValue; a value set from outside enters setValue directly and is written back. m_silent
 * separates the two: while it is not zero, setValue caches and signals but does not write. m_value
 * holds the last value seen and decides what counts as a change.
 */
#include "memapi/CSimpleNotifier.h"

#include "memapi/TParamInfo.h"
#include "memapi/V_Guard.h"
#include "utilities/SystemUtilities.h"

#include <QDataStream>

#include <cstring>
#include <optional>

CSimpleNotifier::CSimpleNotifier(QObject* parent, const char* name) : QObject(parent)
{
    if (name)
        setObjectName(QString::fromLatin1(name));
}

CSimpleNotifier::~CSimpleNotifier()
{
    disconnectBeforeDestruction();
}

// Returns existing or a new notifier owned by receiver, and sets *target to the receiver or,
// failing that, the notifier's parent. With neither, user data and slot are ignored, and a new
// notifier has no parent to delete it.
CSimpleNotifier* CSimpleNotifier::prepare(QObject* receiver, const char* slot, CSimpleNotifier* existing,
                                          void* userData, QObject** target)
{
    CSimpleNotifier* notifier = existing ? existing : new CSimpleNotifier(receiver, nullptr);
    *target = receiver ? receiver : notifier->parent();
    if (*target) {
        notifier->m_userData = userData;
        if (slot) {
            // The signature in the slot text picks the signal: SLOT(changed(int,CSimpleNotifier*))
            // gets valueChangedObj, SLOT(changed(int)) gets valueChanged.
            const char* signal = std::strstr(slot, "CSimpleNotifier") ? SIGNAL(valueChangedObj(int, CSimpleNotifier*))
                                                                      : SIGNAL(valueChanged(int));
            QObject::connect(notifier, signal, *target, slot);
        }
    }
    return notifier;
}

CSimpleNotifier* CSimpleNotifier::Create(IMemAPI& api, QObject* receiver, const QString& namedAddress, int channel,
                                         const char* slot, CSimpleNotifier* existing, void* userData)
{
    QObject* target = nullptr;
    CSimpleNotifier* notifier = prepare(receiver, slot, existing, userData, &target);
    if (target) {
        notifier->setNamedAddress(namedAddress);
        if (channel >= 0)
            api.MAPI_assignServer(notifier, channel);
    }
    return notifier;
}

CSimpleNotifier* CSimpleNotifier::Create(IMemAPI& api, QObject* receiver, const IMemAPI::TSingleAddress* address,
                                         int channel, const char* slot, CSimpleNotifier* existing, void* userData)
{
    QObject* target = nullptr;
    CSimpleNotifier* notifier = prepare(receiver, slot, existing, userData, &target);
    if (address)
        notifier->setMemAPIaddress(address->element, address->param, address->channel);
    if (channel >= 0)
        api.MAPI_assignServer(notifier, channel);
    return notifier;
}

void CSimpleNotifier::connectMemAPI()
{
    if (!memAPIReady() || !m_memApi)
        return;
    // A value that comes in during registration must not be written straight back to the memory.
    ++m_silent;
    m_memApi->MAPI_registerObserver(this, observerKey());
    --m_silent;
}

// The state is kept in TMemProxy; these forwards give the Qt properties and slots something to
// call.
QString CSimpleNotifier::namedAddress() const
{
    return TMemProxy::namedAddress();
}
bool CSimpleNotifier::isUndoEnable() const
{
    return TMemProxy::isUndoEnable();
}
int CSimpleNotifier::numDefaultKind() const
{
    return TMemProxy::numDefaultKind();
}
void CSimpleNotifier::setNamedAddress(const QString& text)
{
    TMemProxy::setNamedAddress(text);
}
void CSimpleNotifier::setUndoEnable(bool enable)
{
    TMemProxy::setUndoEnable(enable);
}
void CSimpleNotifier::setNumDefaultKind(int kind)
{
    TMemProxy::setNumDefaultKind(kind);
}

bool CSimpleNotifier::alwaysUpdate() const
{
    return m_alwaysUpdate != 0;
}
void CSimpleNotifier::setAlwaysUpdate(bool always)
{
    m_alwaysUpdate = always ? 1 : 0;
}
void* CSimpleNotifier::userData() const
{
    return m_userData;
}

int CSimpleNotifier::getValue() const
{
    // Reading refreshes the cache without a signal; when the memory cannot be asked, the last
    // cached value is returned.
    if (inActiveMode() && memAPIReady() && m_memApi)
        m_value = m_memApi->MAPI_getIndParam(element, param, channel, false, nullptr);
    return m_value;
}

void CSimpleNotifier::triggerValueChanged()
{
    emit valueChanged(m_value);
    emit valueChangedObj(m_value, this);
}

// Hook for subclasses: process applies it, setValue does not.
int CSimpleNotifier::clipWithinRange(int value) const
{
    return value;
}

// An override that returns false cuts the value off from the memory: setValue still caches and
// signals, but nothing is read or written.
bool CSimpleNotifier::inActiveMode() const
{
    return true;
}

void CSimpleNotifier::process(const quint8* rawData, int operation, quint32)
{
    const std::optional<EProcessOperation> checked = toProcessOperation(operation);
    if (!checked || !memAPIReady() || !m_memApi)
        return;
    // Called in the memory task's thread through the observer's trigger.
    if (!NS_Utilities::mainThreadRunning()) {
        // Only the notifier is handed on, so the raw data and the operation do not travel with the
        // event.
        MAPI_postObserverEvent(m_memApi, this);
        return;
    }
    if (!inActiveMode())
        return;
    int value = m_memApi->MAPI_getIndParam(element, param, channel, false, nullptr);
    // For paste and copy the pointer is a QDataStream in disguise, not bytes to read.
    auto* stream = reinterpret_cast<QDataStream*>(const_cast<quint8*>(rawData));
    switch (*checked) {
    case kResetToDefault:
        value = m_memApi->MAPI_getIndParamDefault(element, param, channel, false, nullptr);
        break;
    case kPaste:
        if (stream) {
            TParamInfoReader info(stream);
            if (info.valid() && m_memApi->MAPI_identicalElements(element, param, info.param, nullptr) != S_OK)
                value = info.value;
        }
        break;
    case kCopy: {
        TParamInfoWriter writer(*this, value, stream, -1);
        break;
    }
    default:
        break;
    }
    // Must be alive during setValue, which tests m_silent before it writes back.
    TMemSilentHelper silent(m_silent, *checked);
    setValue(clipWithinRange(value));
}

void CSimpleNotifier::setValue(int value)
{
    if (!NS_Utilities::mainThreadRunning())
        return;
    if (value != m_value) {
        // Stored before the write, so a notification that the write sets off finds the same value
        // and does not write again.
        m_value = value;
        if (inActiveMode() && m_memApi && memAPIReady() && m_silent == 0)
            m_memApi->MAPI_setIndParam(
                element, param, channel, m_value, m_memApi->MAPI_dirtyAllFlags(nullptr), IMemAPI::kUserEdit);
        triggerValueChanged();
    } else if (visibilityChanged() || m_alwaysUpdate) {
        triggerValueChanged();
    }
}

bool CSimpleNotifier::visibilityChanged()
{
    if (!inActiveMode() || !m_memApi || !memAPIReady() || m_silent != 0)
        return false;
    bool visible = true;
    bool enabled = true;
    if (m_memApi->MAPI_getIndParamEditState(element, param, channel, visible, enabled) != S_OK)
        return false;
    // The first successful query reports a change, since there is no earlier state to compare
    // with.
    if (m_stateKnown && int(enabled) == m_lastEnabled && int(visible) == m_lastVisible)
        return false;
    m_stateKnown = true;
    m_lastEnabled = enabled;
    m_lastVisible = visible;
    return true;
}
