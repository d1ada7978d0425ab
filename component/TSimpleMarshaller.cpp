/*
 * Carries a property page call made outside the GUI thread over to that thread. A params object
 * copies the arguments and takes a reference on the page; post moves it to the GUI thread, queues
 * its marshall function and then its deletion. Over there, marshall hands the real call to finish,
 * which stores the status and raises the done count that statusCode polls. Since the call may
 * delete the carrier, whatever it needs is copied or held on the stack first.
 */
#include "component/TSimpleMarshaller.h"

#include "component/CompIPropertyPage.h"
#include "platform/qtzixserver/TMarshallEvent.h"
#include "platform/zix/IPropertyPage.h"
#include "utilities/SystemUtilities.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QThread>

#include <memory>

namespace {

// A waiting statusCode gives up after one minute; at 10 ms a step that is about 6000 polls.
constexpr int kWaitLimitMs = 60000;
constexpr int kWaitStepMs = 10;

// The target's interface, held for the re-issued call. The call may process
// events, among them the carrier's own deferred deletion, which drops the
// carrier's reference: the target must outlive the call all the same.
template <class Interface>
class THeldTarget {
public:
    THeldTarget(IUnknown* target, const CFUUIDBytes& iid)
    {
        // QueryInterface adds a reference on success, which the destructor gives back. After a
        // failure the pointer is cleared, so neither operator bool nor the destructor acts on a
        // value the failed call left behind.
        if (target && FAILED(target->QueryInterface(iid, reinterpret_cast<LPVOID*>(&m_object))))
            m_object = nullptr;
    }
    ~THeldTarget()
    {
        if (m_object)
            m_object->Release();
    }
    // A copy would release the same reference a second time.
    THeldTarget(const THeldTarget&) = delete;
    THeldTarget& operator=(const THeldTarget&) = delete;

    Interface* operator->() const { return m_object; }
    explicit operator bool() const { return m_object != nullptr; }

private:
    Interface* m_object = nullptr;
};

} // namespace

TSimpleMarshaller::TSimpleMarshaller(IUnknown* target) : m_target(target)
{
    if (m_target)
        m_target->AddRef();
}

TSimpleMarshaller::~TSimpleMarshaller()
{
    releaseWaitCondition();
    if (m_target)
        m_target->Release();
}

int32_t TSimpleMarshaller::releaseWaitCondition()
{
    // The exchange answers the value before the addition: 0 for the first caller, more for later
    // ones.
    return InterlockedExchangeAdd(&m_done, 1);
}

bool TSimpleMarshaller::done() const
{
    // Adding 0 reads the count atomically and leaves it unchanged; this is why m_done is mutable
    // in a const method.
    return InterlockedExchangeAdd(&m_done, 0) != 0;
}

HRESULT TSimpleMarshaller::statusCode(bool noWait)
{
    HRESULT result = E_FAIL;
    // The GUI thread must not wait here, since its own event loop has to run the call being waited
    // for.
    if (!NS_Utilities::mainThreadRunning()) {
        if (!noWait) {
            QElapsedTimer waited;
            waited.start();
            while (!done() && waited.elapsed() <= kWaitLimitMs)
                NS_Utilities::milisecondDelay(kWaitStepMs);
        }
        // S_OK also stands for a call that is still unfinished, even after the time limit, so it
        // does not prove that the call ran.
        result = done() ? m_status : S_OK;
    }
    // The object is deleted later by the thread it lives in; a caller that passed noWait must not
    // use the carrier again.
    if (noWait)
        deleteLater();
    return result;
}

void TSimpleMarshaller::finish(const std::function<HRESULT(IUnknown*)>& call)
{
    // Taken before the call, because the QPointer turns null when the carrier is destroyed during
    // it; the status then has nowhere to go and is dropped.
    const QPointer<TSimpleMarshaller> alive(this);
    const HRESULT status = call(m_target);
    if (!alive)
        return;
    // Status first, count second: whoever finds done() true must read the finished status.
    m_status = status;
    releaseWaitCondition();
}

bool TSimpleMarshaller::post(TSimpleMarshaller* carrier, void (*marshall)(QObject*))
{
    // Owns the carrier up to the release below, so the early return deletes it.
    std::unique_ptr<TSimpleMarshaller> owned(carrier);
    QThread* gui = TMarshallEvent::dispatcherRunning();
    if (!gui)
        return false;
    // A carrier made on a host thread without an event loop would never be
    // deleted there: it lives in the GUI thread from now on.
    owned->moveToThread(gui);
    // Posted before the deletion is requested, so that the call is queued ahead of it.
    const bool posted = TMarshallEvent::post(owned.get(), marshall);
    // Its deferred deletion owns it from here.
    owned.release()->statusCode(true);
    return posted;
}

IPropertyPage_Activate_params::IPropertyPage_Activate_params(IUnknown* page, int parent, const tagRECT& rect)
    : TSimpleMarshaller(page), m_parent(parent), m_rect(rect)
{
}

void IPropertyPage_Activate_params::marshall(QObject* object)
{
    auto* carrier = dynamic_cast<IPropertyPage_Activate_params*>(object);
    if (!carrier)
        return;
    // Local copies, because Activate gets a pointer to the rectangle and the carrier may be
    // deleted while it runs.
    const tagRECT rect = carrier->m_rect;
    const int parent = carrier->m_parent;
    carrier->finish([&](IUnknown* target) {
        const THeldTarget<IPropertyPage> page(target, IPropertyPageUUIDBytes);
        // Without the interface nothing is called, yet the carrier is still marked done, with
        // S_OK.
        return page ? page->Activate(parent, &rect, false) : S_OK;
    });
}

IPropertyPage_Show_params::IPropertyPage_Show_params(IUnknown* page, unsigned int command)
    : TSimpleMarshaller(page), m_command(command)
{
}

void IPropertyPage_Show_params::marshall(QObject* object)
{
    auto* carrier = dynamic_cast<IPropertyPage_Show_params*>(object);
    if (!carrier)
        return;
    const unsigned int command = carrier->m_command;
    carrier->finish([command](IUnknown* target) {
        const THeldTarget<IPropertyPage> page(target, IPropertyPageUUIDBytes);
        return page ? page->Show(command) : S_OK;
    });
}

IPropertyPage_Move_params::IPropertyPage_Move_params(IUnknown* page, const tagRECT& rect)
    : TSimpleMarshaller(page), m_rect(rect)
{
}

void IPropertyPage_Move_params::marshall(QObject* object)
{
    auto* carrier = dynamic_cast<IPropertyPage_Move_params*>(object);
    if (!carrier)
        return;
    const tagRECT rect = carrier->m_rect;
    carrier->finish([&rect](IUnknown* target) {
        const THeldTarget<IPropertyPage> page(target, IPropertyPageUUIDBytes);
        return page ? page->Move(&rect) : S_OK;
    });
}

IPropertyPage_removeUI_params::IPropertyPage_removeUI_params(IUnknown* page) : TSimpleMarshaller(page)
{
}

void IPropertyPage_removeUI_params::marshall(QObject* object)
{
    auto* carrier = dynamic_cast<IPropertyPage_removeUI_params*>(object);
    // removeUI belongs to the concrete class and not to the interface, so the type is checked
    // here; the static_cast below relies on it.
    if (!carrier || !dynamic_cast<CompIPropertyPage*>(carrier->target()))
        return;
    carrier->finish([](IUnknown* target) {
        // Not used for the call itself: it keeps a reference on the page until removeUI has
        // returned.
        const THeldTarget<IPropertyPage> held(target, IPropertyPageUUIDBytes);
        return static_cast<CompIPropertyPage*>(target)->removeUI();
    });
}
