#pragma once

#include "core/control/IRecallHost.h"

#include <QMutex>
#include <QObject>
#include <QThread>

#include <tuple>
#include <vector>

// The document object's end of a recall: records each recallComplete.
class RecallCompleteRecorder : public QObject {
    Q_OBJECT

public:
    std::vector<std::tuple<bool, bool, bool>> completions() const;

public slots:
    void OnRecallComplete(bool upload, bool documentDirty, bool currentBufferDirty);

private:
    mutable QMutex m_lock;
    std::vector<std::tuple<bool, bool, bool>> m_completions;
};

// The recall's view of the memory interface over a real facade, for tests:
// counts observer refreshes with their threads and records every connect
// and disconnect, which it makes to its RecallCompleteRecorder.
class FakeRecallHost : public IRecallHost {
public:
    explicit FakeRecallHost(CSynthMemory* memory);

    CSynthMemory* memory() const override;
    void notifyAllObservers() const override;
    HRESULT MAPI_slotSignal(const char* slot, QObject* sender, const char* signal, bool connect) const override;

    // Runs the GUI thread's events until a recall started here has ended
    // (its last record a disconnect); false past a safety bound.
    bool waitEnded() const;
    int refreshes() const;
    std::vector<QThread*> refreshThreads() const;
    // true for a connect, false for a disconnect, in call order.
    std::vector<bool> slotSignalCalls() const;
    void clear();

    RecallCompleteRecorder receiver;

private:
    bool ended() const;

    CSynthMemory* m_memory;
    mutable QMutex m_lock;
    mutable std::vector<QThread*> m_refreshThreads;
    mutable std::vector<bool> m_calls;
};
