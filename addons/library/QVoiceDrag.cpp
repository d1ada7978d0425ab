/*
 * Runs a drag of selected voices and translates its range to and from a fixed binary payload.
 * run() reads the selection, issues a ticket, starts the drag with a QVoiceDrag as its data, and
 * withdraws the ticket afterwards. On the receiving side, isTalvoEvent() and offersVoices() test
 * the offered formats, and fromDropEvent() decodes the record.
 */
#include "addons/library/QVoiceDrag.h"

#include "addons/library/IVoiceList.h"
#include "addons/library/VoiceDragTickets.h"
#include "addons/library/VoiceLibrary.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDrag>
#include <QDropEvent>
#include <QIODevice>
#include <QWidget>

#include <utility>

namespace {

QVoiceDrag::Runner& installedRunner()
{
    static QVoiceDrag::Runner runner;
    return runner;
}

} // namespace

QVoiceDrag::QVoiceDrag(ITalvoVoiceData::ImportFile importFile, QWidget* dragSource, int bank, int first, int last,
                       IMemAPI* memApi, uint64_t ticket)
    : importFile(importFile), dragSource(dragSource), bank(bank), firstVoice(first), lastVoice(last), memApi(memApi)
{
    TVoiceDragInfo info;
    info.marker = marker;
    info.processId = QCoreApplication::applicationPid();
    info.ticket = ticket;
    info.bank = bank;
    info.firstVoice = first;
    info.lastVoice = last;
    setData(QString::fromLatin1(kMimeType), encode(info));
}

void QVoiceDrag::run(IVoiceList& list, QWidget* view)
{
    list.getSelectedRange(list.firstVoice, list.lastVoice);
    const uint64_t ticket = VoiceDragTickets::issue(view);
    auto* drag = new QDrag(view);
    drag->setMimeData(
        new QVoiceDrag(list.importFile, view, list.bank, list.firstVoice, list.lastVoice, list.ownerMemAPI(), ticket));
    if (installedRunner())
        installedRunner()(*drag);
    else
        drag->exec(Qt::CopyAction | Qt::MoveAction);
    // From here on, a payload that still carries this ticket no longer belongs to a live drag.
    VoiceDragTickets::withdraw(ticket);
    if (list.owner)
        list.owner->dragEnded();
}

QVoiceDrag::Runner QVoiceDrag::setRunner(Runner runner)
{
    // Handing back the previous runner lets a caller reinstall it later.
    return std::exchange(installedRunner(), std::move(runner));
}

QByteArray QVoiceDrag::encode(const TVoiceDragInfo& info)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::BigEndian);
    // The order and widths must match fromDropEvent(): 4 + 8 + 8 + 4 + 4 + 4 = 32 bytes, which is
    // kPayloadSize.
    out << info.marker << static_cast<qint64>(info.processId) << static_cast<quint64>(info.ticket) << info.bank
        << info.firstVoice << info.lastVoice;
    return bytes;
}

TVoiceDragInfo QVoiceDrag::fromDropEvent(const QMimeData* source)
{
    TVoiceDragInfo info;
    if (!source)
        return info;
    const QByteArray bytes = source->data(QString::fromLatin1(kMimeType));
    // The exact size guarantees that each read below finds its bytes; missing or odd-sized data
    // leaves the record at its defaults.
    if (bytes.size() != kPayloadSize)
        return info;
    QDataStream in(bytes);
    in.setByteOrder(QDataStream::BigEndian);
    qint64 processId = 0;
    quint64 ticket = 0;
    in >> info.marker >> processId >> ticket >> info.bank >> info.firstVoice >> info.lastVoice;
    info.processId = processId;
    info.ticket = ticket;
    return info;
}

bool QVoiceDrag::isTalvoEvent(const QDropEvent* event)
{
    const QMimeData* source = event ? event->mimeData() : nullptr;
    if (!source)
        return false;
    // Data offering text first and the voice type second fails here but passes offersVoices().
    const QStringList formats = source->formats();
    return !formats.isEmpty() && formats.first() == QLatin1String(kMimeType);
}

bool QVoiceDrag::offersVoices(const QMimeData* source)
{
    return source && source->hasFormat(QString::fromLatin1(kMimeType));
}
