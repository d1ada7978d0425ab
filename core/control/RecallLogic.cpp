/*
 * Runs a total recall as a chain of bulk transfers in the GUI thread, one queued feature after
 * another. start fills the queue and recall_next_feature starts its front entry; progress signals
 * then reach update_progress, which marks the feature done and posts a pause, after which timeOut
 * starts the next. The same single-shot timer polls a running upload and watches a download for
 * silence. Completion, failure and cancelling all end in reset, which clears the state and wakes
 * callers blocked in other threads. A null m_memory means that no recall is running, so late
 * signals and timeouts check it first.
 */
#include "core/control/RecallLogic.h"

#include "core/control/CBulk.h"
#include "core/control/CSynthMemory.h"
#include "core/control/IRecallHost.h"
#include "platform/zix/IMPClientProgressHandler.h"
#include "utilities/SystemUtilities.h"

#include <QCoreApplication>
#include <QMutexLocker>
#include <QTimer>
#include <QWaitCondition>

#include <algorithm>

namespace {

// Must differ from the kType of the other events, since customEvent tells them apart by this
// number alone.
constexpr int kStartEventType = 2346;
// The leading 1 and 2 are the codes that Qt's SLOT and SIGNAL macros put before a signature.
constexpr const char* kCompleteSlot = "1OnRecallComplete(bool,bool,bool)";
constexpr const char* kCompleteSignal = "2recallComplete(bool,bool,bool)";

} // namespace

// The position is the bit in a recall mask, and the text must equal the feature's name for
// find_feature to match it. Entry 0 also tells markReceived which feature fills the edit buffer,
// so neither order nor spelling can change alone.
const char* const RecallLogic::kRecallNames[6] = {
    "Current", "Normal User 1", "Normal User 2", "Drum User", "Plug-in 1 User", "Plug-in 2 User"};

std::atomic<int> RecallLogic::s_delayPercent{100};

TimerStartEvent::TimerStartEvent(int ms) : QEvent(QEvent::Type(kType)), m_ms(ms)
{
}

GuiUpdateEvent::GuiUpdateEvent() : QEvent(QEvent::Type(kType))
{
}

TotalRecallTimerStopEvent::TotalRecallTimerStopEvent(QTimer* timer) : QEvent(QEvent::Type(kType)), m_timer(timer)
{
}

// A caller outside the GUI thread; ended is set under its own lock, so a
// recall that ends before the caller waits lets it return at once, and the
// caller keeps it alive past the recall object.
struct RecallLogic::Waiter {
    QMutex lock;
    QWaitCondition changed;
    bool ended = false;

    void wait()
    {
        QMutexLocker locker(&lock);
        // A wait condition can wake without cause, so the flag decides, not the wake-up.
        while (!ended)
            changed.wait(&lock);
    }
    void wake()
    {
        QMutexLocker locker(&lock);
        ended = true;
        changed.wakeAll();
    }
};

struct RecallLogic::StartRequest {
    unsigned mask;
    IRecallHost* host;
    bool upload;
    IMPClientProgressHandler* handler;
    int interval;
    // Null when the recall was asked for in the GUI thread, where nobody blocks.
    std::shared_ptr<Waiter> waiter;
};

// A recall asked for outside the GUI thread, started in it.
class RecallLogic::StartEvent : public QEvent {
public:
    explicit StartEvent(StartRequest request) : QEvent(QEvent::Type(kStartEventType)), m_request(std::move(request)) {}
    const StartRequest& request() const { return m_request; }

private:
    StartRequest m_request;
};

void RecallLogic::setDelayPercent(int percent)
{
    s_delayPercent = std::max(1, percent);
}

int RecallLogic::delay(int ms)
{
    // At 50 percent 300 ms become 150, while 1 ms would round down to 0 and is held at 1.
    return std::max(1, ms * s_delayPercent / 100);
}

RecallLogic::RecallLogic() : m_timer(new QTimer(this))
{
    m_timer->setSingleShot(true);
    // A coarse timer may fire 5 % early and take a device still answering
    // for a silent one.
    m_timer->setTimerType(Qt::PreciseTimer);
    connect(m_timer, &QTimer::timeout, this, &RecallLogic::timeOut);
    initialiseVars();
}

RecallLogic::~RecallLogic()
{
    // Ending a running recall also wakes the callers in m_waiting, through reset.
    if (m_memory)
        cancel();
    // Callers whose start event was never handled are still in m_pending and would block forever.
    // They are woken outside the lock.
    std::vector<std::shared_ptr<Waiter>> waiters;
    {
        QMutexLocker locker(&m_waitersLock);
        waiters.swap(m_pending);
    }
    wakeWaiters(waiters);
}

void RecallLogic::initialise(CSynthMemory* memory)
{
    // Features are built once and kept, as the queues and m_current hold plain pointers to them.
    if (!m_features.empty())
        return;
    m_features.push_back(std::make_unique<recall_multi>());
    m_features.push_back(std::make_unique<recall_current_voice>());
    if (!memory)
        return;
    QString name;
    // The first row without a name ends the list; i is kept as the bank's row for its later
    // transfers.
    for (int i = 0; memory->GetVoiceBulkSendName(i, name); ++i)
        m_features.push_back(std::make_unique<recall_voice_bank>(name, i));
    auto header = std::make_unique<recall_header>();
    auto footer = std::make_unique<recall_footer>();
    // The include feature keeps the raw pointers. They stay valid because moving a unique_ptr into
    // the vector, or growing the vector, does not move the object it owns.
    auto include = std::make_unique<recall_includefeature>(header.get(), footer.get());
    m_features.push_back(std::move(header));
    m_features.push_back(std::move(footer));
    m_features.push_back(std::move(include));
}

recall_feature* RecallLogic::find_feature(const char* name) const
{
    if (!name)
        return nullptr;
    const QString wanted = QString::fromLatin1(name);
    for (const auto& feature : m_features) {
        if (feature->name() == wanted)
            return feature.get();
    }
    return nullptr;
}

QString RecallLogic::description_string()
{
    if (m_description.isEmpty()) {
        QByteArray text(kAllName);
        for (const char* name : kRecallNames)
            text += ';' + QByteArray(name);
        m_description = QString::fromLatin1(text);
    }
    return m_description;
}

int RecallLogic::preferred_feature() const
{
    return 1;
}

int RecallLogic::recall(unsigned mask, IRecallHost* host, bool upload, IMPClientProgressHandler* handler, int interval)
{
    if (!host)
        return 1;
    // In the GUI thread the call returns once the recall has started; blocking here would stop the
    // very events that drive it.
    if (NS_Utilities::mainThreadRunning()) {
        start({mask, host, upload, handler, interval, nullptr});
        return 1;
    }
    // The bulk engine sends and starts only in the GUI thread.
    auto waiter = std::make_shared<Waiter>();
    {
        // Registered before the event is posted, so the destructor can release this caller even if
        // the event never arrives.
        QMutexLocker locker(&m_waitersLock);
        m_pending.push_back(waiter);
    }
    QCoreApplication::postEvent(this, new StartEvent({mask, host, upload, handler, interval, waiter}));
    waiter->wait();
    return 1;
}

void RecallLogic::start(const StartRequest& request)
{
    m_host = request.host;
    initialise(m_host->memory());
    // Ends a recall still running before the new state is set, since reset clears the fields
    // filled below. It also wakes everyone in m_waiting, so the new caller joins that list only
    // afterwards; otherwise it would return before its own recall began.
    cancel();
    if (request.waiter) {
        QMutexLocker locker(&m_waitersLock);
        m_pending.erase(std::remove(m_pending.begin(), m_pending.end(), request.waiter), m_pending.end());
        m_waiting.push_back(request.waiter);
    }
    // Connected before anything can finish, so that the host also hears a recall that ends at
    // once; reset disconnects it again.
    m_host->MAPI_slotSignal(kCompleteSlot, this, kCompleteSignal, true);
    m_selected = queueFeatures(request.mask, request.upload);
    m_started = 0;
    m_handler = request.handler;
    m_upload = request.upload;
    m_memory = m_host->memory();
    m_interval = std::max(0, request.interval);
    if (m_selected == 0 || !m_memory) {
        // Nothing can move: no success for doing nothing.
        {
            QMutexLocker guard(&m_queueGuard);
            m_queue.clear();
        }
        if (m_handler)
            m_handler->MPReportError(0, kRecallFailed);
        // Emitted before reset, which drops the connection and clears m_upload.
        emit recallComplete(m_upload, false, false);
        reset();
        return;
    }
    // A signal during the start may already end the recall and null m_memory, in which case no
    // timer is posted.
    recall_next_feature();
    if (m_memory)
        postTimerStart(m_upload ? m_interval : delay(kReceiveWatchMs));
}

// The chosen features into the queue, those of an upload that share one
// multiple bulk behind the include feature; the count chosen.
int RecallLogic::queueFeatures(unsigned mask, bool upload)
{
    QMutexLocker guard(&m_queueGuard);
    recall_queue included;
    QStringList queuedNames;
    QStringList includedNames;
    if (mask == 0) {
        queueFeature(kAllName, upload, included, queuedNames, includedNames);
    } else {
        // Mask 5 has bits 0 and 2 set and picks "Current" and "Normal User 2". A name without a
        // feature is skipped and not counted.
        for (unsigned i = 0; i < std::size(kRecallNames); ++i) {
            if (mask & (1u << i))
                queueFeature(kRecallNames[i], upload, included, queuedNames, includedNames);
        }
    }
    const QString prefix = upload ? tr("Completed upload of ") : tr("Completed download of ");
    m_completionText = terminated(prefix + (queuedNames + includedNames).join(QStringLiteral(", ")));
    // The shared bulk goes last, as a single queue entry for however many banks it carries.
    if (!included.empty()) {
        if (auto* include = dynamic_cast<recall_includefeature*>(find_feature(STR_INCLUDEFEATURE))) {
            include->Attach(included);
            m_queue.push_back(include);
        }
    }
    // Counts banks one by one, not queue entries, because update_progress divides by this number.
    return int(queuedNames.size() + includedNames.size());
}

void RecallLogic::queueFeature(const char* name, bool upload, recall_queue& included, QStringList& queuedNames,
                               QStringList& includedNames)
{
    recall_feature* feature = find_feature(name);
    if (!feature)
        return;
    // In an upload the banks are bundled, while a download requests each one separately from the
    // queue.
    if (upload && feature->needMultipleBulkControl()) {
        included.push_back(feature);
        includedNames << feature->name();
    } else {
        m_queue.push_back(feature);
        queuedNames << feature->name();
    }
}

// The guard is released before the feature starts: its signals may come back
// at once, and the guard is not recursive.
void RecallLogic::recall_next_feature()
{
    recall_feature* next = nullptr;
    {
        QMutexLocker guard(&m_queueGuard);
        if (!m_queue.empty()) {
            next = m_queue.front();
            m_queue.pop_front();
        }
    }
    // A feature is followed only once it has finished.
    if (m_current)
        markReceived();
    if (!next) {
        complete();
        return;
    }
    // Counts the feature just starting, so the progress formula subtracts 100 for the part not yet
    // done.
    ++m_started;
    m_progressText = terminated((m_upload ? tr("Uploading ") : tr("Downloading ")) + next->GetIncludedName());
    m_current = next;
    m_sendReached100 = false;
    m_idleTicks = 0;
    // The transfer number is compared before and after the start, so that a refused start does not
    // leave this feature holding a transfer that belongs to something else. Until then m_transfer
    // is 0, which onBulkTransferCancelled ignores.
    const int before = m_memory->currentBulkTransfer();
    m_transfer = 0;
    next->recall(m_memory, m_upload, this);
    // A feature whose start was refused holds no transfer.
    if (m_memory && m_memory->currentBulkTransfer() != before)
        m_transfer = m_memory->currentBulkTransfer();
}

void RecallLogic::complete()
{
    // The text, the flags and the handler are all cleared by reset, so both reports come first.
    report(100, m_completionText);
    emit recallComplete(m_upload, m_documentDirty, m_currentBufferDirty);
    reset();
}

void RecallLogic::onRcvProgressChanged(int percent)
{
    update_progress(percent, 0);
}

void RecallLogic::onSendProgressChanged(int percent, int section)
{
    update_progress(percent, section);
}

void RecallLogic::update_progress(int percent, int section)
{
    if (!m_memory)
        return; // a signal queued before the recall ended
    // Inside the shared bulk a new section means the next bank, which counts as one more started
    // item and changes the name shown.
    if (m_current && m_current->CheckUpdateItem(section)) {
        ++m_started;
        m_progressText = terminated((m_upload ? tr("Uploading ") : tr("Downloading ")) + m_current->GetIncludedName());
    }
    // Any progress shows that the upload is alive, so the stall count in timeOut starts over.
    m_idleTicks = 0;
    if (percent >= 100)
        m_sendReached100 = true;
    // Two banks in one bulk: the first at 50 gives (100 + 50 - 100) / 2 = 25, the second at 50
    // gives 75. The closing section raises m_started to 3, and at 100 the result of 150 is capped.
    const int overall = m_selected > 0 ? std::min(100, (m_started * 100 + percent - 100) / m_selected) : 100;
    if (m_handler && overall != m_lastPercent) {
        m_lastPercent = overall;
        report(overall, m_progressText);
    }
    // Each sign of life restarts the receive watch, so only a silent gap of the full length times
    // out.
    if (!m_upload)
        postTimerStart(percent < 100 || !queueEmpty() ? delay(kReceiveWatchMs) : 0);
    // A shared bulk is finished only when its section has passed the last bank; a 100 before that
    // belongs to one bank.
    const bool finished = m_current && (!m_current->IsThereIncludedFeature() || !m_current->IsThereRemainingFeature());
    if (percent >= 100 && finished) {
        // The order matters: the transfer stops so that its banks no longer change, they are
        // collected, and only then is m_featureDone set, as runningBanks returns nothing from then
        // on. A repeated 100 therefore adds no bank twice.
        m_memory->stopBulkTransfer(m_transfer);
        const std::vector<BankVoices> moved = runningBanks();
        m_moved.insert(m_moved.end(), moved.begin(), moved.end());
        m_featureDone = true;
        // Posted after the watch above, so its event is handled later and this pause replaces that
        // timer.
        postTimerStart(!m_upload && !queueEmpty() ? delay(kDownloadPauseMs) : delay(kFeaturePauseMs));
    }
}

void RecallLogic::timeOut()
{
    // A start event still queued when the recall ended can set the timer off once more.
    if (!m_memory)
        return;
    // The timer ran as the pause after a finished feature, not as a watch or a poll.
    if (m_featureDone) {
        m_featureDone = false;
        recall_next_feature();
        // A download feature just started is watched as the first was.
        if (m_memory)
            startTimer(m_upload ? m_interval : delay(kReceiveWatchMs));
        return;
    }
    // For a download still running, the timer only fires when no progress has restarted it.
    if (!m_upload) {
        fail(tr("Receiving timed out!"), kTimedOut);
        return;
    }
    // A result of 1 keeps the polling going. The call may itself bring the final progress, and
    // then the pause is already posted and no new poll may replace it.
    if (m_memory->continueBulkSend(m_transfer) == 1) {
        if (m_featureDone)
            return;
        // Counts polls in a row without progress; the recall fails on the first one beyond
        // kUploadStallTicks.
        if (++m_idleTicks > kUploadStallTicks)
            fail({}, kRecallFailed);
        else
            startTimer(m_interval);
        return;
    }
    // The send ended; only a 100 moves the recall on.
    if (!m_featureDone && !m_sendReached100)
        fail(m_memory->sendRefused(m_transfer) ? CBulk::ErrorText(CBulk::kPortRefused) : QString(), kRecallFailed);
}

void RecallLogic::OnRcvErrorOccured(int code)
{
    // An upload is judged by timeOut alone, so receive errors matter only to a download.
    if (code == 0 || m_upload || !m_memory)
        return;
    fail(CBulk::ErrorText(code), kRecallFailed);
}

// A transfer started elsewhere replaced the running feature's: the host
// hears it at once, and the recall ends.
void RecallLogic::onBulkTransferCancelled(int transfer)
{
    // Number 0 means that the feature holds no transfer, and any other number belongs to an
    // earlier or foreign one.
    if (!m_memory || transfer == 0 || transfer != m_transfer)
        return;
    fail(tr("Total recall cancelled: another transfer started"), kCancelled);
}

// Every failure ends the recall; a handler hears first the text (when there
// is one) and what the recall replaced, with the bar left where it was,
// then the code.
void RecallLogic::fail(const QString& text, int32_t code)
{
    // Stopped first, so the summary below describes a final state.
    stopRunningTransfer();
    if (m_handler) {
        QStringList told{text, keptSummary()};
        // Drops a missing text or summary, so no blank line is shown.
        told.removeAll(QString());
        if (!told.isEmpty())
            report(m_shownPercent, terminated(told.join(QLatin1Char('\n'))));
        m_handler->MPReportError(0, code);
    }
    // Comes last because it clears the handler, the shown percentage and the moved banks used
    // above.
    cancel();
}

void RecallLogic::terminate()
{
    // Ends like a failure but without an error code: a handler hears only what was replaced, if
    // anything.
    stopRunningTransfer();
    if (const QString kept = keptSummary(); !kept.isEmpty())
        report(m_shownPercent, terminated(kept));
    cancel();
}

// The delivery thread stores a download's voices until its transfer stops:
// what it moved is read only after that.
void RecallLogic::stopRunningTransfer()
{
    if (m_memory)
        m_memory->stopBulkTransfer(m_transfer);
}

// A finished feature's banks are already among those moved.
std::vector<BankVoices> RecallLogic::runningBanks() const
{
    if (!m_memory || m_featureDone)
        return {};
    return m_upload ? m_memory->sentBanks(m_transfer) : m_memory->receivedBanks(m_transfer);
}

QString RecallLogic::keptSummary()
{
    if (!m_memory)
        return {};
    // Works on a copy, so asking for a summary does not add the running banks to m_moved.
    std::vector<BankVoices> banks = m_moved;
    const std::vector<BankVoices> running = runningBanks();
    banks.insert(banks.end(), running.begin(), running.end());
    return m_upload ? m_memory->sentSummary(banks) : m_memory->receivedSummary(banks);
}

void RecallLogic::cancel()
{
    {
        QMutexLocker guard(&m_queueGuard);
        // Emptied first, so nothing is left to start while the recall is being ended.
        m_queue.clear();
    }
    stopRunningTransfer();
    // What a download stored before it ended early stays in the editor.
    if (m_memory && m_current && (m_featureDone || !runningBanks().empty()))
        markReceived();
    // Start also calls cancel when nothing is running; with no feature started, nobody is told of
    // an end.
    if (m_started > 0)
        emit recallComplete(m_upload, m_documentDirty, m_currentBufferDirty);
    reset();
}

// A download marks the part of the editor the running feature fetched into;
// one that fetched nothing leaves the marks as they were.
void RecallLogic::markReceived()
{
    if (!m_upload)
        (m_current->name() == QLatin1String(kRecallNames[0]) ? m_currentBufferDirty : m_documentDirty) = true;
}

void RecallLogic::reset()
{
    // Read before initialiseVars clears both values it depends on.
    const bool download = m_memory && !m_upload;
    initialiseVars();
    stopTimer(m_timer);
    // Posted rather than called, so the controls refresh from the event loop, after this clean-up
    // is through.
    if (download)
        QCoreApplication::postEvent(this, new GuiUpdateEvent);
    m_progressText.clear();
    m_completionText.clear();
    if (m_host)
        m_host->MAPI_slotSignal(kCompleteSlot, this, kCompleteSignal, false);
    std::vector<std::shared_ptr<Waiter>> waiters;
    {
        QMutexLocker locker(&m_waitersLock);
        // Swapped out under the lock and woken after it, so no caller wakes while the list is
        // held.
        waiters.swap(m_waiting);
    }
    wakeWaiters(waiters);
}

void RecallLogic::initialiseVars()
{
    m_current = nullptr;
    m_interval = 5;
    m_handler = nullptr;
    m_memory = nullptr;
    m_upload = false;
    m_documentDirty = false;
    m_currentBufferDirty = false;
    m_featureDone = false;
    m_sendReached100 = false;
    m_selected = 0;
    m_started = 0;
    m_idleTicks = 0;
    m_transfer = 0;
    m_shownPercent = 0;
    m_moved.clear();
}

void RecallLogic::report(int value, const std::vector<unsigned short>& text)
{
    // Kept even without a handler, so a closing message can leave the bar where it stands.
    m_shownPercent = value;
    if (m_handler)
        m_handler->MPReportProgress(0, value, 100, text.size() > 1 ? text.data() : nullptr);
}

void RecallLogic::postTimerStart(int ms)
{
    // Works from any thread, as the event is handled in the thread this object lives in.
    QCoreApplication::postEvent(this, new TimerStartEvent(ms));
}

bool RecallLogic::queueEmpty()
{
    QMutexLocker guard(&m_queueGuard);
    return m_queue.empty();
}

void RecallLogic::wakeWaiters(std::vector<std::shared_ptr<Waiter>>& waiters)
{
    for (const auto& waiter : waiters)
        waiter->wake();
    waiters.clear();
}

void RecallLogic::startTimer(int ms)
{
    if (!m_timer)
        return;
    // A QTimer may only be started and stopped in its own thread, so other threads go through an
    // event.
    if (!NS_Utilities::mainThreadRunning()) {
        postTimerStart(ms);
        return;
    }
    m_timer->stop();
    m_timer->start(ms);
}

void RecallLogic::stopTimer(QTimer* timer)
{
    // An idle timer needs no event, which would otherwise be handled later and could stop a newer
    // start.
    if (!timer || !timer->isActive())
        return;
    if (NS_Utilities::mainThreadRunning())
        timer->stop();
    else
        QCoreApplication::postEvent(this, new TotalRecallTimerStopEvent(timer));
}

std::vector<unsigned short> RecallLogic::terminated(const QString& text)
{
    // UTF-16 units with a closing zero. An empty text gives one element, which report passes on as
    // null.
    std::vector<unsigned short> out(text.utf16(), text.utf16() + text.size());
    out.push_back(0);
    return out;
}

void RecallLogic::customEvent(QEvent* event)
{
    switch (int(event->type())) {
    case TimerStartEvent::kType:
        m_timer->stop();
        // A negative time only stops the timer; 0 fires on the next pass of the event loop.
        if (const int ms = static_cast<TimerStartEvent*>(event)->ms(); ms >= 0)
            m_timer->start(ms);
        break;
    case GuiUpdateEvent::kType:
        if (m_host)
            m_host->notifyAllObservers();
        break;
    case TotalRecallTimerStopEvent::kType:
        if (QTimer* timer = static_cast<TotalRecallTimerStopEvent*>(event)->timer())
            timer->stop();
        break;
    case kStartEventType:
        // The request lives in the event, which Qt deletes after this handler returns, so start
        // copies what it keeps.
        start(static_cast<StartEvent*>(event)->request());
        break;
    default:
        QObject::customEvent(event);
    }
}
