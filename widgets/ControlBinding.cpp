/*
 * Carries values between a control and the parameter its proxy names. A refresh moves to the GUI
 * thread, silences the proxy, then fetches value, range and edit state in one call or, failing
 * that, in separate reads. The proxy's silent counter links the two directions: writeValue()
 * refuses while it is above zero, so a control that reports a change from inside show cannot write
 * it back.
 */
#include "widgets/ControlBinding.h"

#include "memapi/IBoundParamSource.h"
#include "memapi/IMemAPI.h"
#include "memapi/TMemProxy.h"
#include "memapi/V_Guard.h"
#include "utilities/SystemUtilities.h"
#include "widgets/widgets_global.h"

#include <QWidget>

namespace NS_ControlBinding {

namespace {

bool bound(const TMemProxy* proxy)
{
    return proxy->m_memApi && proxy->memAPIReady();
}

// Outside the GUI thread: posts the refresh to it and answers true.
bool deferToGuiThread(TMemProxy* proxy)
{
    if (NS_Utilities::mainThreadRunning())
        return false;
    MAPI_postObserverEvent(proxy->m_memApi, proxy);
    return true;
}

// After a refresh: shows or hides and enables or disables the control.
void applyEditState(TMemProxy* proxy, QWidget* widget)
{
    if (bound(proxy))
        proxy->setWidgetShowState(widget);
}

// One call where the memory can answer so; false when it cannot, and the
// refresh reads the long way.
bool refreshInOneRead(TMemProxy* proxy, QWidget* widget, const std::function<void(const TValue&)>& show)
{
    // A null m_memApi gives a null source, so the cast may stand before the bound() test.
    auto* source = dynamic_cast<IBoundParamSource*>(proxy->m_memApi);
    TBoundParamReading reading;
    if (!bound(proxy) || !source || !source->readBoundParam(proxy->element, proxy->param, proxy->channel, reading))
        return false;
    show(TValue{reading.value, reading.min, reading.max});
    // With the state unknown the answer is still true: the value was shown, and the widget keeps
    // its present edit state.
    if (reading.stateKnown && widget)
        proxy->applyWidgetShowState(widget, reading.visible, reading.enabled);
    return true;
}

} // namespace

void registerObserver(TMemProxy* proxy)
{
    if (bound(proxy))
        proxy->m_memApi->MAPI_registerObserver(proxy, proxy->observerKey());
}

std::optional<TValue> readValue(TMemProxy* proxy)
{
    double value = 0;
    double min = 0;
    double max = 0;
    bool valid = false;
    if (!proxy->getInformation(value, min, max, valid) || !valid)
        return std::nullopt;
    // The casts cut toward zero: 2.9 becomes 2 and -2.9 becomes -2.
    return TValue{static_cast<int>(value), static_cast<int>(min), static_cast<int>(max)};
}

bool writeValue(TMemProxy* proxy, int value)
{
    if (proxy->m_silent > 0 || !bound(proxy))
        return false;
    if (!proxy->setInformation(value)) {
        qCDebug(widgetsLog) << "value not written:" << proxy->namedAddress() << value;
        return false;
    }
    return true;
}

QString displayText(TMemProxy* proxy, int value)
{
    QString text;
    if (!bound(proxy)
        || proxy->m_memApi->MAPI_getDisplayStringForValue(
               proxy->channel, 0, &text, nullptr, value, 0, proxy->element, proxy->param)
               != S_OK)
        return QString::number(value);
    return text;
}

void refresh(TMemProxy* proxy, QWidget* widget, EProcessOperation operation,
             const std::function<void(const TValue&)>& show)
{
    if (deferToGuiThread(proxy))
        return;
    // The object needs its name: it must live until refresh() returns, so that it covers both ways
    // of calling show.
    const TMemSilentHelper silent(proxy->m_silent, operation);
    if (refreshInOneRead(proxy, widget, show))
        return;
    if (const auto value = readValue(proxy))
        show(*value);
    applyEditState(proxy, widget);
}

QStringList itemTexts(const QString& list)
{
    // Splitting an empty string would give one empty text instead of none.
    if (list.isEmpty())
        return {};
    QStringList texts = list.split(QLatin1Char(';'));
    // "a;b;" splits into "a", "b" and an empty rest, which goes; "a;b" has no rest and keeps both.
    if (list.endsWith(QLatin1Char(';')))
        texts.removeLast();
    return texts;
}

} // namespace NS_ControlBinding
