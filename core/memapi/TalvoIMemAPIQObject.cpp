#include "core/memapi/TalvoIMemAPIQObject.h"

#include "core/control/CPrmCtrl.h"
#include "core/control/CSynthMemory.h"
#include "core/memapi/NativeParamsHelper.h"
#include "core/memapi/TalvoIMemAPI.h"
#include "core/voicememory/CLibraryFile.h"
#include "utilities/SystemUtilities.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QMutexLocker>
#include <QTimer>

namespace {

constexpr unsigned int kUiEditorsReopened = 2;

} // namespace

TalvoIMemAPIQObject::TalvoIMemAPIQObject(TalvoIMemAPI* api) : m_api(api), m_bulkTimer(new QTimer(this))
{
    m_bulkTimer->setSingleShot(true);
    // A coarse timer could stretch the pacing the transmit interval sets.
    m_bulkTimer->setTimerType(Qt::PreciseTimer);
    connect(m_bulkTimer, &QTimer::timeout, this, &TalvoIMemAPIQObject::bulkTimer);
    // Connects only in remote-control mode, which this system never enters.
    if (memory())
        memory()->connectRemoteNotifier(this, SLOT(internalOpenGuiWindow(int, int, int)));
    m_nativeParams = std::make_unique<NativeParamsHelper>();
    m_transmitInterval = readTransmitInterval();
}

TalvoIMemAPIQObject::~TalvoIMemAPIQObject() = default;

CSynthMemory* TalvoIMemAPIQObject::memory() const
{
    return m_api ? m_api->memory() : nullptr;
}

void* TalvoIMemAPIQObject::qt_cast(const char* className)
{
    if (!className)
        return nullptr;
    if (qstrcmp(className, "NS_Utilities::TDocuSaveLoad") == 0)
        return dynamic_cast<NS_Utilities::TDocuSaveLoad*>(this);
    if (qstrcmp(className, "ITalvoVoiceData") == 0)
        return dynamic_cast<ITalvoVoiceData*>(this);
    return inherits(className) ? static_cast<QObject*>(this) : nullptr;
}

// The voice library is not a stream document of the mix-in: its file commands
// are fileNew, fileOpen and fileSave.
QString TalvoIMemAPIQObject::DSL_moduleName() const
{
    return QStringLiteral("Talvo Editor");
}

int32_t TalvoIMemAPIQObject::DSL_newSession()
{
    if (!m_api)
        return 0;
    DSL_discardCurrentDocument(nullptr, 0);
    return m_dirty;
}

int32_t TalvoIMemAPIQObject::DSL_saveViaStream(QDataStream&, int)
{
    return 0;
}

int32_t TalvoIMemAPIQObject::DSL_loadViaStream(QDataStream&, int)
{
    return 0;
}

void TalvoIMemAPIQObject::DSL_eraseCurrentDocument(int)
{
}

void TalvoIMemAPIQObject::DSL_updateDocumentStatus(QString&)
{
}

const char* TalvoIMemAPIQObject::DSL_hostAppName() const
{
    return "Talvo Editor Application Name";
}

void TalvoIMemAPIQObject::post(QEvent* event)
{
    QCoreApplication::postEvent(this, event);
}

bool TalvoIMemAPIQObject::claimPending(int32_t* pending)
{
    if (InterlockedExchangeAdd(pending, 1) >= 0) {
        InterlockedExchangeAdd(pending, -1);
        return false;
    }
    return true;
}

void TalvoIMemAPIQObject::NotifyAll()
{
    if (NS_Utilities::mainThreadRunning()) {
        if (m_api)
            m_api->notifyAllObservers();
        return;
    }
    if (claimPending(&m_notifyAllPending))
        post(new NotifyAllMessage);
}

void TalvoIMemAPIQObject::uiEvent(unsigned int code)
{
    if (code == kUiEditorsReopened && m_closeEditorsPending)
        CloseUnwantedEditorWindows();
}

void TalvoIMemAPIQObject::startTimer(QTimer* timer, int milliseconds)
{
    if (!timer)
        return;
    if (!NS_Utilities::mainThreadRunning()) {
        post(new TalvoQObjTimerStartEvent(timer, milliseconds));
        return;
    }
    timer->stop();
    timer->setSingleShot(true);
    timer->start(milliseconds);
}

void TalvoIMemAPIQObject::stopTimer(QTimer* timer)
{
    if (!timer || !timer->isActive())
        return;
    if (NS_Utilities::mainThreadRunning())
        timer->stop();
    else
        post(new TalvoQObjTimerStopEvent(timer));
}

QWidget* TalvoIMemAPIQObject::mainWidget() const
{
    if (!m_api || !NS_Utilities::mainThreadRunning())
        return nullptr;
    return m_api->MAPI_workspace(nullptr);
}

QWidget* TalvoIMemAPIQObject::topLevelWidget() const
{
    QWidget* widget = mainWidget();
    return widget ? widget->window() : nullptr;
}

void TalvoIMemAPIQObject::internalOpenGuiWindow(int element, int channel, int index)
{
    if (!NS_Utilities::mainThreadRunning()) {
        post(new WindowOpenMessage(WindowOpenMessage::kOpenWindow, element, channel, index));
        return;
    }
    if (element == -1 && channel == -1 && index == -1)
        dirty(true);
    else
        emit openGuiWindow(element, channel, index);
}

void TalvoIMemAPIQObject::internalRemoteControlFocus(int element, int channel, int index)
{
    if (NS_Utilities::mainThreadRunning()) {
        emit remoteControlFocus(element, channel, index);
        return;
    }
    {
        QMutexLocker lock(&m_mutex);
        m_focusElement = element;
        m_focusChannel = channel;
        m_focusIndex = index;
    }
    if (claimPending(&m_focusPending))
        post(new WindowOpenMessage(WindowOpenMessage::kRemoteFocus, element, channel, index));
}

void TalvoIMemAPIQObject::internalRemoteControlFocusSlot()
{
    int element, channel, index;
    {
        QMutexLocker lock(&m_mutex);
        element = m_focusElement;
        channel = m_focusChannel;
        index = m_focusIndex;
    }
    InterlockedExchangeAdd(&m_focusPending, -1);
    if (element != -1 && channel != -1 && index != -1)
        emit remoteControlFocus(element, channel, index);
}

// The device's identity and special bulk answers are not used by this editor.
void TalvoIMemAPIQObject::onRcvIdentityReply()
{
}

void TalvoIMemAPIQObject::identityReplyTimeOut()
{
}

void TalvoIMemAPIQObject::specialBulkRequestTimeOuted()
{
}

void TalvoIMemAPIQObject::onRcvBulk()
{
}

void TalvoIMemAPIQObject::updateRemote()
{
    if (CSynthMemory* synth = memory(); synth && synth->GetMainPrmCtrl())
        synth->GetMainPrmCtrl()->RefreshRemoteCtrl(CRemoteCtrlMng::kFullRefresh);
}

void TalvoIMemAPIQObject::customEvent(QEvent* event)
{
    if (!NS_Utilities::mainThreadRunning())
        return;
    switch (int(event->type())) {
    case WindowOpenMessage::kOpenWindow:
        if (auto* open = dynamic_cast<WindowOpenMessage*>(event))
            internalOpenGuiWindow(open->element, open->channel, open->index);
        break;
    case WindowOpenMessage::kRemoteFocus:
        internalRemoteControlFocusSlot();
        break;
    case NotifyAllMessage::kType:
        InterlockedExchangeAdd(&m_notifyAllPending, -1);
        NotifyAll();
        break;
    case ReceiveCompleted::kType:
        onReceiveCompleted();
        break;
    case RecallCompleted::kType:
        if (auto* recall = dynamic_cast<RecallCompleted*>(event))
            OnRecallComplete(recall->uploading, recall->docDirty, recall->editBufferDirty);
        break;
    case TalvoQObjTimerStartEvent::kType:
        if (auto* start = dynamic_cast<TalvoQObjTimerStartEvent*>(event); start && start->timer)
            startTimer(start->timer, start->milliseconds);
        break;
    case TalvoQObjTimerStopEvent::kType:
        if (auto* stop = dynamic_cast<TalvoQObjTimerStopEvent*>(event); stop && stop->timer)
            stop->timer->stop();
        break;
    default:
        break;
    }
}

void TalvoIMemAPIQObject::dirty(bool bDirty)
{
    {
        QMutexLocker lock(&m_mutex);
        if (m_editBufferDirty == bDirty)
            return;
        m_editBufferDirty = bDirty;
    }
    if (NS_Utilities::mainThreadRunning())
        emit onDirty(bDirty);
}

void TalvoIMemAPIQObject::setEditBufferDirty(bool dirty)
{
    this->dirty(dirty);
}

bool TalvoIMemAPIQObject::isEditBufferDirty() const
{
    QMutexLocker lock(&m_mutex);
    return m_editBufferDirty;
}

void TalvoIMemAPIQObject::setVoiceLibraryDirty(bool dirty)
{
    m_voiceLibraryDirty = dirty;
}

bool TalvoIMemAPIQObject::isVoiceLibraryDirty() const
{
    return m_voiceLibraryDirty;
}

void TalvoIMemAPIQObject::setDocDirty(bool dirty)
{
    m_voiceLibraryDirty = dirty;
}

bool TalvoIMemAPIQObject::isDocDirty() const
{
    return m_voiceLibraryDirty;
}
