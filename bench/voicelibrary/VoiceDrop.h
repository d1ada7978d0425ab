#pragma once

#include "addons/library/QVoiceDrag.h"
#include "addons/library/VListView.h"
#include "addons/library/VoiceDragTickets.h"
#include "bench/support/SampleMedian.h"

#include <QCoreApplication>
#include <QDropEvent>

#include <chrono>
#include <cstdint>

// Milliseconds of one drop of first..last of the source page onto the first
// row of the target page, entered first as Qt does; negative when refused.
inline double dropOnFirstRow(VListView& source, VListView& target, int first, int last)
{
    source.firstVoice = first;
    source.lastVoice = last;
    const uint64_t ticket = VoiceDragTickets::issue(&source);
    QVoiceDrag data(source.importFile, &source, source.bank, first, last, source.ownerMemAPI(), ticket);
    const QPoint at = target.visualItemRect(target.topLevelItem(0)).center();
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target.viewport(), &enter);
    double millis = -1;
    if (enter.isAccepted()) {
        QDropEvent drop(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
        const auto start = std::chrono::steady_clock::now();
        QCoreApplication::sendEvent(target.viewport(), &drop);
        millis = drop.isAccepted() ? millisSince(start) : -1;
    }
    VoiceDragTickets::withdraw(ticket);
    QCoreApplication::processEvents();
    return millis;
}
