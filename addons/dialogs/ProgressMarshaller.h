#pragma once

#include "platform/qtzixserver/TMarshallEvent.h"

class QObject;

// Carries a dialog's progress from the thread that delivers the device's
// MIDI to the GUI thread: the value is posted with the dialog and the
// dialog's bridge, which calls its setProgress there. Every value is posted,
// in order; none is dropped.
class ProgressMarshaller {
public:
    ProgressMarshaller(QObject* dialog, TMarshallEvent::IntFunction bridge);

    // Off the GUI thread: posts the value and answers true. On it: answers
    // false, and the caller shows the value itself.
    bool postedFromElsewhere(int value) const;

private:
    QObject* m_dialog;
    TMarshallEvent::IntFunction m_bridge;
};
