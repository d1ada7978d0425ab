/*
 * Keeps a table from random tickets to the source views of running drags and uses it to turn a
 * dropped payload back into its live source. issue adds an entry, withdraw takes it out, find and
 * runsFrom read it. resolve checks a payload step by step and fills in the source only when every
 * check has passed.
 */
#include "addons/library/VoiceDragTickets.h"

#include "addons/library/IVoiceList.h"
#include "addons/library/library_global.h"

#include <QCoreApplication>
#include <QHash>
#include <QPointer>
#include <QRandomGenerator>

#include <algorithm>

namespace {

QHash<uint64_t, QPointer<QObject>>& liveTickets()
{
    // A QPointer turns null when its view is deleted, so an entry can outlive the view without
    // dangling.
    static QHash<uint64_t, QPointer<QObject>> tickets;
    return tickets;
}

} // namespace

uint64_t VoiceDragTickets::issue(QObject* sourceView)
{
    uint64_t ticket = 0;
    // 0 is kept free because find takes it to mean no ticket.
    while (ticket == 0 || liveTickets().contains(ticket))
        ticket = QRandomGenerator::system()->generate64();
    liveTickets().insert(ticket, sourceView);
    return ticket;
}

void VoiceDragTickets::withdraw(uint64_t ticket)
{
    liveTickets().remove(ticket);
}

QObject* VoiceDragTickets::find(uint64_t ticket)
{
    return ticket == 0 ? nullptr : liveTickets().value(ticket).data();
}

bool VoiceDragTickets::runsFrom(const QObject* view)
{
    const auto& tickets = liveTickets();
    // A null view is ruled out first, as entries of deleted views are null too and would match it.
    return view && std::any_of(tickets.cbegin(), tickets.cend(), [view](const QPointer<QObject>& source) {
               return source.data() == view;
           });
}

TVoiceDragSource resolve(const TVoiceDragInfo& info)
{
    TVoiceDragSource source;
    if (info.marker == 0) {
        qCDebug(libraryLog) << "voice drag refused: no payload";
        return source;
    }
    // Tickets mean something only in the process that issued them, so this comes before the
    // lookup.
    if (info.processId != QCoreApplication::applicationPid()) {
        qCDebug(libraryLog) << "voice drag refused: made by process" << info.processId;
        return source;
    }
    auto* list = dynamic_cast<IVoiceList*>(VoiceDragTickets::find(info.ticket));
    if (!list) {
        qCDebug(libraryLog) << "voice drag refused: no live source for its ticket";
        return source;
    }
    if (info.bank != list->bank) {
        qCDebug(libraryLog) << "voice drag refused: bank" << info.bank << "is not the source's" << list->bank;
        return source;
    }
    // The range is the one the source recorded when its drag started.
    if (info.firstVoice != list->firstVoice || info.lastVoice != list->lastVoice) {
        qCDebug(libraryLog) << "voice drag refused: range" << info.firstVoice << info.lastVoice
                            << "is not the source's";
        return source;
    }
    source.list = list;
    source.importFile = list->importFile;
    source.memApi = list->ownerMemAPI();
    return source;
}
