// Stored voices on the system clipboard: "u", the source bank, the first and
// the last voice, then their images.
#include "core/memapi/TalvoIMemAPIQObject.h"

#include "core/control/CPrmCtrl.h"
#include "core/control/CSynthMemory.h"
#include "core/memapi/TalvoIMemAPI.h"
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
constexpr qsizetype kClipboardHeader = 4;

// Null without a GUI application.
QClipboard* applicationClipboard()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}

QByteArray clipboardVoices(QClipboard& clipboard)
{
    const QMimeData* mime = clipboard.mimeData(QClipboard::Clipboard);
    return mime ? mime->data(kVoicesMimeType) : QByteArray();
}

} // namespace

bool TalvoIMemAPIQObject::copyToClipboardImpl(short bank, short first, short last)
{
    QClipboard* clipboard = applicationClipboard();
    QByteArray data;
    if (!clipboard || first < 0 || last < 0 || !memory() || !memory()->GetDataForClipboard(bank, first, last, data))
        return false;
    auto* mime = new QMimeData;
    mime->setData(kVoicesMimeType, data);
    clipboard->setMimeData(mime, QClipboard::Clipboard);
    return true;
}

bool TalvoIMemAPIQObject::copyToClipboard(short bank, short first, short last, ImportFile importFile)
{
    if (!memory() || !memory()->GetMainPrmCtrl() || first < 0 || last < 0)
        return false;
    if (!importFile)
        return copyToClipboardImpl(bank, first, last);
    CLibraryFile* file = m_importFiles.find(importFile);
    return file && copyImportToClipboard(*file, bank, first, last);
}

// The import file's voices pass through the library's places; the library's
// own voices are put back byte for byte afterwards, names included (a write
// through the voice memory would rename a voice whose name an import voice
// still holds).
bool TalvoIMemAPIQObject::copyImportToClipboard(CLibraryFile& file, short bank, short first, short last)
{
    CPrmCtrl* hub = memory()->GetMainPrmCtrl();
    if (bank < 0 || bank >= hub->GetLibCateNum() || last < first || last >= hub->GetLibCateInfo(bank).voiceNum)
        return false;
    std::vector<QByteArray> kept;
    for (short voice = first; voice <= last; ++voice) {
        int size = 0;
        const unsigned char* image = hub->GetVoiceMem(bank, voice, &size);
        if (!image)
            return false;
        kept.emplace_back(reinterpret_cast<const char*>(image), size);
    }
    for (short voice = first; voice <= last; ++voice) {
        if (CImportFiles::copyVoice(*memory(), file, bank, voice, bank, voice))
            m_api->notifyAllObservers();
    }
    const bool copied = copyToClipboardImpl(bank, first, last);
    for (short voice = first; voice <= last; ++voice) {
        int size = 0;
        unsigned char* image = hub->GetVoiceMem(bank, voice, &size);
        const QByteArray& original = kept[size_t(voice - first)];
        if (image && size == original.size())
            std::memcpy(image, original.constData(), size_t(size));
    }
    return copied;
}

qsizetype TalvoIMemAPIQObject::clipboardLimit() const
{
    CPrmCtrl* hub = memory()->GetMainPrmCtrl();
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
bool TalvoIMemAPIQObject::pasteFromClipboard(short bank, short voice)
{
    QClipboard* clipboard = applicationClipboard();
    if (!clipboard || !memory() || !isBankEditable(bank))
        return false;
    const QByteArray data = clipboardVoices(*clipboard);
    if (data.isEmpty())
        return false;
    if (data.size() > clipboardLimit()) {
        qCWarning(talvoMemApiLog) << "clipboard voices of" << data.size() << "bytes refused";
        return false;
    }
    return memory()->SetDataFromClipboard(bank, voice, data);
}

// Only the bank type is compared; the paste checks the rest.
bool TalvoIMemAPIQObject::canPasteFromClipboard(short bank, short)
{
    QClipboard* clipboard = applicationClipboard();
    if (!clipboard || !isBankEditable(bank))
        return false;
    const QByteArray data = clipboardVoices(*clipboard);
    return data.size() > 1 && bankType(static_cast<signed char>(data.at(1))) == bankType(bank);
}
