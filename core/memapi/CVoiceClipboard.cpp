/*
 * Moves stored voices between the document's library and the system clipboard as one private MIME
 * format. A copy of library voices goes straight from the voice memory to the clipboard. A copy
 * from an import file first borrows the same places in the library, runs the library copy, then
 * restores what was there. A paste is limited by size before the voice memory parses it, and the
 * check for whether a paste is possible reads just the bank byte.
 */
#include "core/memapi/CVoiceClipboard.h"

#include "core/control/CPrmCtrl.h"
#include "core/control/CSynthMemory.h"
#include "core/memapi/TalvoIMemAPI.h"
#include "core/memapi/TalvoIMemAPIQObject.h"
#include "core/voicememory/CLibraryFile.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QMimeData>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

const QString kVoicesMimeType = QStringLiteral("application/x-veldra-talvo-editor-2");
// One byte each for the "u", the source bank, the first voice and the last voice; the images start
// at offset 4.
constexpr qsizetype kClipboardHeader = 4;

// Null without a GUI application.
QClipboard* applicationClipboard()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}

// Empty both when the clipboard holds nothing and when it holds only other formats, so callers
// test for emptiness alone.
QByteArray clipboardVoices(QClipboard& clipboard)
{
    const QMimeData* mime = clipboard.mimeData(QClipboard::Clipboard);
    return mime ? mime->data(kVoicesMimeType) : QByteArray();
}

} // namespace

CVoiceClipboard::CVoiceClipboard(TalvoIMemAPIQObject& doc) : m_doc(doc)
{
}

bool CVoiceClipboard::copyLibraryVoices(short bank, short first, short last)
{
    QClipboard* clipboard = applicationClipboard();
    QByteArray data;
    // The data is complete before the clipboard is touched, so a failed copy leaves its earlier
    // content in place.
    if (!clipboard || first < 0 || last < 0 || !m_doc.memory()
        || !m_doc.memory()->GetDataForClipboard(bank, first, last, data))
        return false;
    auto* mime = new QMimeData;
    mime->setData(kVoicesMimeType, data);
    // The clipboard takes ownership of mime here; deleting it afterwards would free it twice.
    clipboard->setMimeData(mime, QClipboard::Clipboard);
    return true;
}

bool CVoiceClipboard::copyToClipboard(short bank, short first, short last, ImportFile importFile)
{
    if (!m_doc.memory() || !m_doc.memory()->GetMainPrmCtrl() || first < 0 || last < 0)
        return false;
    if (!importFile)
        return copyLibraryVoices(bank, first, last);
    CLibraryFile* file = m_doc.m_importFiles.find(importFile);
    return file && copyImportVoices(*file, bank, first, last);
}

// The import file's voices pass through the library's places; the library's
// own voices are put back byte for byte afterwards, names included (a write
// through the voice memory would rename a voice whose name an import voice
// still holds).
bool CVoiceClipboard::copyImportVoices(CLibraryFile& file, short bank, short first, short last)
{
    CPrmCtrl* hub = m_doc.memory()->GetMainPrmCtrl();
    // With 64 voices in the bank, last may be 63 at most. The check comes first because the loops
    // below index the library's memory directly.
    if (bank < 0 || bank >= hub->GetLibCateNum() || last < first || last >= hub->GetLibCateInfo(bank).voiceNum)
        return false;
    // Every image is saved before the first one is overwritten, so the early return in this loop
    // leaves the library unchanged.
    std::vector<QByteArray> kept;
    for (short voice = first; voice <= last; ++voice) {
        int size = 0;
        const unsigned char* image = hub->GetVoiceMem(bank, voice, &size);
        if (!image)
            return false;
        // This constructor makes a deep copy, which is needed because the memory behind image is
        // about to be overwritten.
        kept.emplace_back(reinterpret_cast<const char*>(image), size);
    }
    for (short voice = first; voice <= last; ++voice) {
        if (CImportFiles::copyVoice(*m_doc.memory(), file, bank, voice, bank, voice))
            m_doc.m_api->notifyAllObservers();
    }
    // The result is held rather than returned at once, so the library's voices are put back after
    // a failed copy too.
    const bool copied = copyLibraryVoices(bank, first, last);
    for (short voice = first; voice <= last; ++voice) {
        int size = 0;
        unsigned char* image = hub->GetVoiceMem(bank, voice, &size);
        // kept starts at first: with first 5, voice 7 is kept[2].
        const QByteArray& original = kept[size_t(voice - first)];
        // Equal sizes keep the write inside the voice's own image.
        if (image && size == original.size())
            std::memcpy(image, original.constData(), size_t(size));
    }
    return copied;
}

// Largest voice count times largest image size, even when they come from different banks. Banks of
// 128 voices of 100 bytes and 8 voices of 1000 bytes give 4 + 128 * 1000 = 128004, an upper bound
// for either.
qsizetype CVoiceClipboard::clipboardLimit() const
{
    CPrmCtrl* hub = m_doc.memory()->GetMainPrmCtrl();
    qsizetype voices = 0, size = 0;
    for (int bank = 0; hub && bank < hub->GetLibCateNum(); ++bank) {
        int voiceSize = 0;
        hub->GetVoiceMem(short(bank), 0, &voiceSize);
        voices = std::max<qsizetype>(voices, hub->GetLibCateInfo(bank).voiceNum);
        size = std::max<qsizetype>(size, voiceSize);
    }
    return kClipboardHeader + voices * size;
}

// The clipboard is any program's: what no bank could hold is refused before
// the facade reads it.
bool CVoiceClipboard::pasteFromClipboard(short bank, short voice)
{
    QClipboard* clipboard = applicationClipboard();
    if (!clipboard || !m_doc.memory() || !m_doc.isBankEditable(bank))
        return false;
    const QByteArray data = clipboardVoices(*clipboard);
    if (data.isEmpty())
        return false;
    if (data.size() > clipboardLimit()) {
        qCWarning(talvoMemApiLog) << "clipboard voices of" << data.size() << "bytes refused";
        return false;
    }
    return m_doc.memory()->SetDataFromClipboard(bank, voice, data);
}

// Only the bank type is compared; the paste checks the rest.
bool CVoiceClipboard::canPasteFromClipboard(short bank)
{
    QClipboard* clipboard = applicationClipboard();
    if (!clipboard || !m_doc.isBankEditable(bank))
        return false;
    const QByteArray data = clipboardVoices(*clipboard);
    // The size test guards at(1). The bank byte is read as signed, so 0xFF means bank -1 and not
    // 255.
    return data.size() > 1 && m_doc.bankType(static_cast<signed char>(data.at(1))) == m_doc.bankType(bank);
}
