#include "component/TSimpleMarshaller.h"

#include "platform/qtzixserver/TMarshallEvent.h"
#include "platform/zix/IPersistStream.h"
#include "platform/zix/IPropertyPage.h"
#include "platform/zix/IStream.h"
#include "utilities/SystemUtilities.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

namespace {

constexpr int kWaitLimitMs = 60000;
constexpr int kWaitStepMs = 10;

template <class Interface>
Interface* queried(IUnknown* target, const CFUUIDBytes& iid)
{
    Interface* out = nullptr;
    if (!target || FAILED(target->QueryInterface(iid, reinterpret_cast<LPVOID*>(&out))))
        return nullptr;
    // The carrier's own reference keeps the target alive.
    out->Release();
    return out;
}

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
    return InterlockedExchangeAdd(&m_done, 1);
}

bool TSimpleMarshaller::done() const
{
    return InterlockedExchangeAdd(&m_done, 0) != 0;
}

HRESULT TSimpleMarshaller::statusCode(bool noWait)
{
    HRESULT result = E_FAIL;
    if (!NS_Utilities::mainThreadRunning()) {
        if (!noWait) {
            QElapsedTimer waited;
            waited.start();
            while (!done() && waited.elapsed() <= kWaitLimitMs)
                NS_Utilities::milisecondDelay(kWaitStepMs);
        }
        result = done() ? m_status : S_OK;
    }
    if (noWait)
        deleteLater();
    return result;
}

bool TSimpleMarshaller::post(TSimpleMarshaller* carrier, void (*marshall)(QObject*))
{
    QThread* gui = TMarshallEvent::dispatcherRunning();
    if (!gui) {
        delete carrier;
        return false;
    }
    // A carrier made on a host thread without an event loop would never be
    // deleted there: it lives in the GUI thread from now on.
    carrier->moveToThread(gui);
    const bool posted = TMarshallEvent::post(carrier, marshall);
    carrier->statusCode(true);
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
    if (auto* page = queried<IPropertyPage>(carrier->target(), IPropertyPageUUIDBytes))
        carrier->setStatus(page->Activate(carrier->m_parent, &carrier->m_rect, false));
    carrier->releaseWaitCondition();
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
    if (auto* page = queried<IPropertyPage>(carrier->target(), IPropertyPageUUIDBytes))
        carrier->setStatus(page->Show(carrier->m_command));
    carrier->releaseWaitCondition();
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
    if (auto* page = queried<IPropertyPage>(carrier->target(), IPropertyPageUUIDBytes))
        carrier->setStatus(page->Move(&carrier->m_rect));
    carrier->releaseWaitCondition();
}

IPersistStream_Load_params::IPersistStream_Load_params(IUnknown* persist, IStream* stream)
    : TSimpleMarshaller(persist), m_stream(stream)
{
    if (m_stream)
        m_stream->AddRef();
}

IPersistStream_Load_params::~IPersistStream_Load_params()
{
    if (m_stream)
        m_stream->Release();
}

void IPersistStream_Load_params::marshall(QObject* object)
{
    auto* carrier = dynamic_cast<IPersistStream_Load_params*>(object);
    if (!carrier)
        return;
    if (auto* persist = queried<IPersistStream>(carrier->target(), IPersistStreamUUIDBytes))
        persist->Load(carrier->m_stream);
    if (carrier->m_stream)
        carrier->m_stream->Release();
    carrier->m_stream = nullptr;
    carrier->releaseWaitCondition();
}
