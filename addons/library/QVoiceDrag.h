#pragma once

#include "memapi/ITalvoVoiceData.h"

#include <QByteArray>
#include <QMimeData>

#include <cstdint>
#include <functional>

class IMemAPI;
class IVoiceList;
class QDrag;
class QDropEvent;
class QWidget;

// What a voice drag says, big-endian: marker 1, the process that made it, the
// ticket of its live drag, and the range. It names no address: a receiver
// finds the source list by the ticket (VoiceDragTickets) and takes the import
// file and the document from that list.
struct TVoiceDragInfo {
    int32_t marker = 0;
    int64_t processId = 0;
    uint64_t ticket = 0;
    int32_t bank = 0;
    int32_t firstVoice = 0;
    int32_t lastVoice = 0;
};

// The drag data of a voice range, the only format it offers. The import file
// and the document stay with the source view; the payload carries a ticket
// instead, so data from another program or from a source that has gone is
// never called through.
class QVoiceDrag : public QMimeData {
    Q_OBJECT
public:
    static constexpr const char* kMimeType = "application/x-veldra-VORN_DIZ";
    static constexpr int kPayloadSize = 32;

    QVoiceDrag(ITalvoVoiceData::ImportFile importFile, QWidget* dragSource, int bank, int first, int last,
               IMemAPI* memApi, uint64_t ticket);

    // Runs a drag of the list's selected range from its view, under a ticket
    // that lives until the drag returns, then tells the list's window the
    // drag has ended. The source removes nothing after.
    static void run(IVoiceList& list, QWidget* view);

    // What runs a started drag to its end: QDrag::exec unless a test
    // installed its own (the offscreen platform's drag returns at once).
    // Null restores exec; answers the one installed before.
    using Runner = std::function<Qt::DropAction(QDrag& drag)>;
    static Runner setRunner(Runner runner);

    // The payload for a record, in the byte order above.
    static QByteArray encode(const TVoiceDragInfo& info);
    // The payload of the source: data of exactly 32 bytes, else marker 0 and zeros.
    static TVoiceDragInfo fromDropEvent(const QMimeData* source);
    // Whether the first format offered is the voice type.
    static bool isTalvoEvent(const QDropEvent* event);
    // Whether the voice type is offered at any position.
    static bool offersVoices(const QMimeData* source);

    const int32_t marker = 1;
    ITalvoVoiceData::ImportFile importFile;
    QWidget* dragSource;
    int32_t bank;
    int32_t firstVoice;
    int32_t lastVoice;
    IMemAPI* memApi;
};
