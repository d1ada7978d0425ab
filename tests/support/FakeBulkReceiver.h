#pragma once

#include <QMutex>
#include <QObject>
#include <QTimer>

#include <utility>
#include <vector>

class CSynthMemory;

// The document object's side of the bulk engine, for tests: records every
// progress and error signal (from any thread), stops the engine at send
// progress 100, drives a send with a single-shot timer, and stops a receive
// that stays silent past its watch's time-out. Lives in the GUI thread.
class FakeBulkReceiver : public QObject {
    Q_OBJECT

public:
    static constexpr int kFirstProgressTimeout = 8000;
    static constexpr int kLaterProgressTimeout = 4000;

    explicit FakeBulkReceiver(CSynthMemory& memory);

    void setSendInterval(int milliseconds);
    void setReceiveTimeouts(int firstMilliseconds, int laterMilliseconds);
    // Arms the watch of a receive just started.
    void watchReceive();
    // Starts the timer of a send just prepared.
    void startSending();
    // Run the GUI thread's events until the receive ends (100, an error or
    // the watch's time-out) or the timer finds nothing more to send.
    void waitReceive();
    void waitSend();

    std::vector<int> rcvProgress() const;
    std::vector<int> errors() const;
    std::vector<std::pair<int, int>> sendProgress() const;
    bool timedOut() const;
    // The numbers of this receiver's transfers that a newer start cancelled.
    std::vector<int> cancelled() const;
    void clear();

public slots:
    void onRcvProgressChanged(int percent);
    void OnRcvErrorOccured(int code);
    void onSendProgressChanged(int percent, int section);
    // Ends the wait for a send or a receive at once.
    void onBulkTransferCancelled(int transfer);

private slots:
    void bulkTimer();
    void receiveTimedOut();

private:
    void endReceive();

    CSynthMemory& m_memory;
    QTimer m_sendTimer;
    QTimer m_watch;
    int m_laterTimeout = kLaterProgressTimeout;
    mutable QMutex m_mutex;
    std::vector<int> m_rcvProgress;
    std::vector<int> m_errors;
    std::vector<std::pair<int, int>> m_sendProgress;
    std::vector<int> m_cancelled;
    bool m_timedOut = false;
    bool m_receiving = false;
    bool m_sending = false;
};
