#pragma once

#include "platform/qtzixserver/TMarshallEvent.h"

#include <QList>
#include <QMutex>

class QObject;

// Carries a dialog's progress from the thread that delivers the device's
// MIDI to the GUI thread: the value is posted with the dialog and the
// dialog's bridge, which calls its setProgress there.
//
// EveryValue posts each value, in order. Latest keeps one event in flight:
// later values only replace the recorded one, and the GUI thread shows the
// latest when the event arrives. The delivering thread may hold the memory
// interface's lock the GUI thread is waiting for, so it never waits itself.
class ProgressMarshaller {
public:
    enum class Mode { EveryValue, Latest };
    static constexpr int kComplete = 100;

    ProgressMarshaller(QObject* dialog, TMarshallEvent::IntFunction bridge, Mode mode = Mode::EveryValue);

    // Off the GUI thread: hands the value on and answers true. On it:
    // answers false, and the caller shows the values of takeForDisplay.
    bool postedFromElsewhere(int value);

    // In the GUI thread: the values to show, in order, for a call with this
    // value: the value itself, and while an event is in flight a completion
    // and the latest value recorded after it; the record is cleared.
    QList<int> takeForDisplay(int value);

private:
    void record(int value);

    QObject* m_dialog;
    TMarshallEvent::IntFunction m_bridge;
    Mode m_mode;
    QMutex m_mutex;
    bool m_pending = false;
    int m_latest = 0;
    int m_complete = -1; // a value of 100 or more recorded while pending; -1: none
};
