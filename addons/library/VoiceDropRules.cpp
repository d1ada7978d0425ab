/*
 * Decides whether a list may take a drag's voices, carries out the drop and tells the window the
 * outcome. A view asks accepts while a drag is over it; on the drop it resolves the source, hands
 * it to drop and passes the outcome to report. drop picks one of three ways: voice by voice from
 * an import file, a move when source and target share a memory interface, or a transfer of bytes
 * between two documents.
 */
#include "addons/library/VoiceDropRules.h"

#include "addons/library/IVoiceList.h"
#include "addons/library/VVoiceItem.h"
#include "addons/library/VoiceLibrary.h"
#include "addons/library/library_global.h"
#include "memapi/IMemAPI.h"

#include <QByteArray>
#include <QDropEvent>

namespace {

ITalvoVoiceData* documentOf(IMemAPI* memApi)
{
    // MAPI_qself gives a general object; the cast yields null when that object does not offer the
    // voice interface.
    return memApi ? dynamic_cast<ITalvoVoiceData*>(memApi->MAPI_qself()) : nullptr;
}

bool sameBankType(ITalvoVoiceData& document, short bank, const TVoiceDragInfo& info, const TVoiceDragSource& source)
{
    return document.bankType(bank) == document.importBankType(source.importFile, static_cast<short>(info.bank));
}

VoiceDropRules::Outcome copyImportVoices(ITalvoVoiceData& document, const VVoiceItem& item, int itemCount,
                                         const TVoiceDragInfo& info, const TVoiceDragSource& source)
{
    if (!sameBankType(document, item.bank, info, source))
        return VoiceDropRules::Outcome::Nothing;
    // The run is cut at the end of the target bank. A file the document
    // cannot reach copies nothing, and the drop says so.
    bool copied = false;
    // Source and target run side by side: voices 2 to 6 dropped on voice 29 of 32 items copy 2, 3
    // and 4 to 29, 30 and 31. The |= makes the call even after a success, so one copied voice is
    // enough for Copied and one failure does not stop the rest.
    for (int i = info.firstVoice, j = item.voice; i <= info.lastVoice && j < itemCount; ++i, ++j)
        copied |= document.copyToMainVoices(source.importFile,
                                            static_cast<short>(info.bank),
                                            static_cast<short>(i),
                                            item.bank,
                                            static_cast<short>(j),
                                            true);
    if (!copied)
        qCWarning(libraryLog) << "voice drop copied nothing from the import file";
    return copied ? VoiceDropRules::Outcome::Copied : VoiceDropRules::Outcome::Nothing;
}

VoiceDropRules::Outcome copyOtherDocumentVoices(ITalvoVoiceData* document, const VVoiceItem& item,
                                                const TVoiceDragInfo& info, const TVoiceDragSource& source)
{
    // The bytes are read in full before the target is written, so a source that cannot be read
    // leaves the target untouched.
    ITalvoVoiceData* sourceDocument = documentOf(source.memApi);
    QByteArray bytes;
    if (!sourceDocument
        || !sourceDocument->getVoiceData(static_cast<short>(info.bank),
                                         static_cast<short>(info.firstVoice),
                                         static_cast<short>(info.lastVoice),
                                         bytes))
        return VoiceDropRules::Outcome::Nothing;
    if (!document || !document->setVoiceData(item.bank, item.voice, bytes))
        return VoiceDropRules::Outcome::Nothing;
    return VoiceDropRules::Outcome::Copied;
}

} // namespace

TVoiceDragSource VoiceDropRules::acceptable(const IVoiceList& target, const TVoiceDragInfo& info)
{
    if (!target.owner)
        return {};
    const TVoiceDragSource source = resolve(info);
    ITalvoVoiceData* document = target.document();
    if (!source.list || !document)
        return {};
    if (!document->isBankEditable(target.bank) || !sameBankType(*document, target.bank, info, source)) {
        qCDebug(libraryLog) << "voice drag refused: bank" << target.bank << "does not take bank" << info.bank;
        return {};
    }
    return source;
}

bool VoiceDropRules::accepts(const IVoiceList& target, const QMimeData* data)
{
    return acceptable(target, QVoiceDrag::fromDropEvent(data)).list != nullptr;
}

VoiceDropRules::Outcome VoiceDropRules::drop(const IVoiceList& target, const VVoiceItem& item, int itemCount,
                                             const TVoiceDragInfo& info, const TVoiceDragSource& source)
{
    if (info.firstVoice > info.lastVoice)
        return Outcome::Nothing;
    ITalvoVoiceData* document = target.document();
    if (source.importFile)
        return document ? copyImportVoices(*document, item, itemCount, info, source) : Outcome::Nothing;
    // The document test matters: two lists without a memory interface would both have null here
    // and compare equal.
    if (document && source.memApi == target.ownerMemAPI()) {
        document->moveVoices(static_cast<short>(info.bank),
                             static_cast<short>(info.firstVoice),
                             static_cast<short>(info.lastVoice),
                             item.voice);
        return Outcome::Moved;
    }
    return copyOtherDocumentVoices(document, item, info, source);
}

bool VoiceDropRules::report(VoiceLibrary& owner, short targetBank, Outcome outcome, QDropEvent* event)
{
    if (outcome == Outcome::Nothing) {
        event->ignore();
        owner.UpdateLibrary(targetBank, -1);
        return false;
    }
    event->acceptProposedAction();
    // This refreshes the lists as well as marking the library, so only the refused branch calls
    // UpdateLibrary itself.
    owner.OnLibraryChanged(targetBank, -1);
    return true;
}
