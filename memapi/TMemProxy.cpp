/*
 * Carries values between a control and the memory interface, using the inherited element, param
 * and channel as the address. A named address is parsed first, applyConnection() then lets the
 * derived class register through connectMemAPI(), and disconnectMemAPI() takes the registration
 * back. The observer key is computed from the address on each call, so the address must not change
 * while the proxy is registered. The copy, paste and reset calls end in the derived class's
 * process().
 */
#include "memapi/TMemProxy.h"

#include "memapi/TMemApiLocker.h"

#include <QDataStream>
#include <QWidget>

TMemProxy::TMemProxy()
{
    // -1 marks an unresolved address: memAPIReady() wants all three numbers at 0 or above.
    element = -1;
    channel = -1;
    param = -1;
    channelBase = 0;
    channelCount = 0;
}

TMemProxy::~TMemProxy()
{
    dropCompleteAddress();
}

void TMemProxy::disconnectBeforeDestruction()
{
    // Tested before the locker is made, because locking would already call through m_memApi, which
    // dangles once the interface is gone.
    if (!attachedToLiveRegistry())
        return;
    TMemApiLocker locker(m_memApi);
    disconnectMemAPI();
}

// Not when never attached, nor when the interface went first and took the registry along.
bool TMemProxy::attachedToLiveRegistry() const
{
    return m_connected && m_memApi && !m_registryLifetime.expired();
}

void TMemProxy::dropCompleteAddress()
{
    // Kept raw: MAPI_parse hands the array across IMemAPI in a plain record, and the proxy that asked frees it.
    delete[] m_completeAddress.addresses;
    // Cleared so that a later drop, such as the destructor's after setNamedAddress(), deletes a
    // null pointer and not the same array twice.
    m_completeAddress.addresses = nullptr;
    m_completeAddress.count = 0;
}

TMemProxy* TMemProxy::realMemoryProxy(QMouseEvent*)
{
    return this;
}

void TMemProxy::disconnectMemAPI()
{
    if (m_connected && memAPIReady() && m_memApi)
        m_memApi->MAPI_unregisterObserver(this, observerKey());
    m_connected = 0;
}

// The stream travels through process() as its raw data pointer.
void TMemProxy::copyParameters(QDataStream& stream, unsigned int flags)
{
    // process() gets the address of the QDataStream object, not of its bytes, so an override must
    // cast it back for kCopy and kPaste.
    process(reinterpret_cast<const quint8*>(&stream), kCopy, flags);
}

void TMemProxy::pasteParameters(const QDataStream& stream, unsigned int flags)
{
    process(reinterpret_cast<const quint8*>(&stream), kPaste, flags);
}

void TMemProxy::reset2defaults(unsigned int flags)
{
    process(nullptr, kResetToDefault, flags);
}

void TMemProxy::reset2AltDefaults(unsigned int flags)
{
    process(nullptr, kResetToAltDefault, flags);
}

bool TMemProxy::getInformation(double& value, double& min, double& max, bool& valid)
{
    if (!memAPIReady() || !m_memApi)
        return false;
    // No error codes are collected, so true means only that the address is resolved and an
    // interface is set.
    min = m_memApi->MAPI_getIndParamMin(element, param, channel, nullptr);
    max = m_memApi->MAPI_getIndParamMax(element, param, channel, nullptr);
    value = m_memApi->MAPI_getIndParam(element, param, channel, false, nullptr);
    valid = true;
    return true;
}

bool TMemProxy::setInformation(const double& value)
{
    // The cast cuts toward zero: 2.9 is written as 2 and -2.9 as -2.
    return setInformation(static_cast<int>(value));
}

bool TMemProxy::setInformation(int value)
{
    if (!memAPIReady() || !m_memApi)
        return false;
    m_memApi->MAPI_setIndParam(
        element, param, channel, value, m_memApi->MAPI_dirtyAllFlags(nullptr), IMemAPI::kUserEdit);
    return true;
}

void TMemProxy::applyConnection(int)
{
    // Null for a proxy that is no widget or that opts out of auto-hiding; such a proxy is
    // connected without its visibility being touched.
    QWidget* widget = disableAutoHide() ? nullptr : dynamic_cast<QWidget*>(this);
    if (m_connected) {
        m_connected = 1;
        if (widget)
            widget->setVisible(!m_hiddenByRule);
        connectMemAPI();
    } else if (widget && !m_namedAddress.isEmpty()) {
        // Hidden only if it has a named address that found no connection; a control without one
        // keeps its visibility.
        widget->hide();
    }
}

bool TMemProxy::disableAutoHide() const
{
    return false;
}

QString TMemProxy::namedAddress() const
{
    return m_namedAddress;
}

void TMemProxy::setNamedAddress(const QString& text)
{
    if (text == m_namedAddress)
        return;
    m_namedAddress = text;
    // The old registration and the old array must go before MAPI_parse gets the record to fill
    // again. Without an interface the name is only stored.
    disconnectMemAPI();
    dropCompleteAddress();
    if (m_memApi)
        m_memApi->MAPI_parse(m_completeAddress, &m_namedAddress);
}

bool TMemProxy::isUndoEnable() const
{
    return m_undoEnable != 0;
}
void TMemProxy::setUndoEnable(bool enable)
{
    m_undoEnable = enable ? 1 : 0;
}
int TMemProxy::numDefaultKind() const
{
    return m_numDefaultKind;
}
void TMemProxy::setNumDefaultKind(int kind)
{
    m_numDefaultKind = kind;
}
bool TMemProxy::disabledUI() const
{
    return m_disabledUI != 0;
}
void TMemProxy::setDisabledUI(bool disabled)
{
    m_disabledUI = disabled ? 1 : 0;
}

bool TMemProxy::memAPIReady() const
{
    return element >= 0 && param >= 0 && channel >= 0;
}

unsigned int TMemProxy::observerKey() const
{
    return MAPI_observerKey(element, param, channel);
}

void TMemProxy::setMemAPIaddress(short newElement, short newParam, short newChannel)
{
    // Must come before the new numbers are stored, since unregistering needs the key of the old
    // address.
    disconnectMemAPI();
    element = newElement;
    param = newParam;
    // -1 keeps the channel: (2, 5, -1) on a proxy at channel 3 gives element 2, param 5, channel
    // 3.
    if (newChannel != -1)
        channel = newChannel;
}

void TMemProxy::setWidgetShowState(QWidget* widget)
{
    if (!widget || !m_memApi)
        return;
    bool visible = true;
    bool enabled = true;
    // Any answer other than S_OK leaves the widget as it is.
    if (m_memApi->MAPI_getIndParamEditState(element, param, channel, visible, enabled) == S_OK)
        applyWidgetShowState(widget, visible, enabled);
}

void TMemProxy::applyWidgetShowState(QWidget* widget, bool visible, bool enabled) const
{
    if (widget->isEnabled() != enabled)
        widget->setEnabled(enabled);
    widget->setVisible(visible && !m_hiddenByRule);
}

void TMemProxy::setShownByRule(bool shown)
{
    // Stored first, because the edit state applied below reads it. The model is asked last, so it
    // can still hide a control that the rule shows.
    m_hiddenByRule = !shown;
    auto* widget = dynamic_cast<QWidget*>(this);
    if (!widget)
        return;
    widget->setVisible(shown);
    if (shown)
        setWidgetShowState(widget);
}

TMemSilentHelper::TMemSilentHelper(unsigned char& counter, EProcessOperation operation)
    : m_counter(counter), m_operation(operation)
{
    if (m_operation == kRefresh)
        ++m_counter;
}

TMemSilentHelper::~TMemSilentHelper()
{
    if (m_operation == kRefresh)
        --m_counter;
}
