#pragma once

#include "core/console_global.h"
#include "core/control/CBulkLists.h"
#include "core/control/RecallFeatures.h"

#include <QEvent>
#include <QMutex>
#include <QObject>
#include <QString>

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

class CSynthMemory;
class IMPClientProgressHandler;
class IRecallHost;
class QTimer;

// The timer of a recall is started in the GUI thread only.
class CONSOLE_EXPORT TimerStartEvent : public QEvent {
public:
    static constexpr int kType = 2345;
    explicit TimerStartEvent(int ms);
    int ms() const { return m_ms; }

private:
    int m_ms;
};

class CONSOLE_EXPORT GuiUpdateEvent : public QEvent {
public:
    static constexpr int kType = 3456;
    GuiUpdateEvent();
};

class CONSOLE_EXPORT TotalRecallTimerStopEvent : public QEvent {
public:
    static constexpr int kType = 5004;
    explicit TotalRecallTimerStopEvent(QTimer* timer);
    QTimer* timer() const { return m_timer; }

private:
    QTimer* m_timer;
};

// Runs a total recall: the chosen features one after another through the
// facade, the host's progress display fed from the bulk engine's signals.
// Lives in the GUI thread; the engine's signals, its timer and every start
// of a feature run there, so its state has one thread.
class CONSOLE_EXPORT RecallLogic : public QObject {
    Q_OBJECT

public:
    static constexpr const char* STR_MULTIPLE_HEADER = "multiple_header";
    static constexpr const char* STR_MULTIPLE_FOOTER = "multiple_footer";
    static constexpr const char* STR_INCLUDEFEATURE = "multiple_includefeature";
    // What the host's mask selects, bit 0 first; mask 0 stands for kAllName.
    static const char* const kRecallNames[6];
    static constexpr const char* kAllName = "All";

    // No progress on a download for this long ends it; pauses between
    // features and after the last.
    static constexpr int kReceiveWatchMs = 8000;
    static constexpr int kDownloadPauseMs = 2000;
    static constexpr int kFeaturePauseMs = 100;
    // An upload whose timer ticks this often with no progress has stalled.
    static constexpr int kUploadStallTicks = 200;
    // The failure code of a recall that moved nothing or could not send.
    static constexpr int32_t kRecallFailed = int32_t(0x80000008u);
    static constexpr int32_t kTimedOut = 1460;
    // The failure code of a recall whose transfer a newer one replaced.
    static constexpr int32_t kCancelled = 1223;

    // Tests only: the three delays above in percent of their values.
    static void setDelayPercent(int percent);

    RecallLogic();
    // Cancels a running recall and lets every waiting caller return.
    ~RecallLogic() override;

    void initialise(CSynthMemory* memory);
    recall_feature* find_feature(const char* name) const;
    QString description_string();
    int preferred_feature() const;

    // Outside the GUI thread the start is posted to the GUI thread and the
    // caller waits until the recall has ended. The replies that end it need
    // the memory-API lock on the delivery thread: never call this from
    // outside the GUI thread while holding that lock.
    int recall(unsigned mask, IRecallHost* host, bool upload, IMPClientProgressHandler* handler, int interval);
    // GUI thread, as every change of the recall's state.
    void cancel();
    // The host's cancel: a recall cut short first tells the handler what it
    // replaced, in the editor or on the device, then ends as cancel does.
    void terminate();

    void startTimer(int ms);
    void stopTimer(QTimer* timer);

    // The features in their list order, for inspection.
    const std::vector<std::unique_ptr<recall_feature>>& features() const { return m_features; }

signals:
    void recallComplete(bool upload, bool documentDirty, bool currentBufferDirty);

public slots:
    void onRcvProgressChanged(int percent);
    void onSendProgressChanged(int percent, int section);
    void timeOut();
    void OnRcvErrorOccured(int code);
    void onBulkTransferCancelled(int transfer);

protected:
    void customEvent(QEvent* event) override;

private:
    struct Waiter;
    struct StartRequest;
    class StartEvent;

    void start(const StartRequest& request);
    int queueFeatures(unsigned mask, bool upload);
    void queueFeature(const char* name, bool upload, recall_queue& included, QStringList& queuedNames,
                      QStringList& includedNames);
    void recall_next_feature();
    void complete();
    void markReceived();
    void update_progress(int percent, int section);
    void fail(const QString& text, int32_t code);
    void stopRunningTransfer();
    // What the running feature's transfer moved, unless already folded in.
    std::vector<BankVoices> runningBanks() const;
    // What the recall replaced so far, on the device for an upload, a line
    // a bank.
    QString keptSummary();
    void reset();
    void initialiseVars();
    void report(int value, const std::vector<unsigned short>& text);
    void postTimerStart(int ms);
    bool queueEmpty();
    void wakeWaiters(std::vector<std::shared_ptr<Waiter>>& waiters);
    static std::vector<unsigned short> terminated(const QString& text);
    static int delay(int ms);

    static std::atomic<int> s_delayPercent;

    std::vector<std::unique_ptr<recall_feature>> m_features;
    QString m_description;
    recall_queue m_queue;
    QMutex m_queueGuard;
    IRecallHost* m_host = nullptr;
    IMPClientProgressHandler* m_handler = nullptr;
    CSynthMemory* m_memory = nullptr;
    bool m_upload = false;
    bool m_documentDirty = false;
    bool m_currentBufferDirty = false;
    bool m_featureDone = false;
    bool m_sendReached100 = false;
    std::vector<unsigned short> m_progressText;
    std::vector<unsigned short> m_completionText;
    QTimer* m_timer;
    int m_interval = 5;
    int m_selected = 0;
    int m_started = 0;
    int m_idleTicks = 0;
    recall_feature* m_current = nullptr;
    // The bulk transfer the running feature started (0: none); the timer
    // drives and the recall stops that one only.
    int m_transfer = 0;
    int m_lastPercent = 0;
    // The percent this recall last showed, where a recall cut short leaves
    // the host's bar.
    int m_shownPercent = 0;
    // The banks the finished features stored or sent.
    std::vector<BankVoices> m_moved;
    // Callers outside the GUI thread: posted and not yet started, and those
    // of the running recall.
    QMutex m_waitersLock;
    std::vector<std::shared_ptr<Waiter>> m_pending;
    std::vector<std::shared_ptr<Waiter>> m_waiting;
};
