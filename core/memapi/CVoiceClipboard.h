#pragma once

#include "core/console_global.h"
#include "memapi/ITalvoVoiceData.h"

#include <QtGlobal>

class CLibraryFile;
class TalvoIMemAPIQObject;

// Stored voices of the document on the system clipboard: "u", the source
// bank, the first and the last voice, then their images. Null without a GUI
// application, so every operation then answers false.
class CONSOLE_EXPORT CVoiceClipboard {
public:
    using ImportFile = ITalvoVoiceData::ImportFile;

    explicit CVoiceClipboard(TalvoIMemAPIQObject& doc);
    CVoiceClipboard(const CVoiceClipboard&) = delete;
    CVoiceClipboard& operator=(const CVoiceClipboard&) = delete;

    bool copyToClipboard(short bank, short first, short last, ImportFile importFile);
    bool pasteFromClipboard(short bank, short voice);
    bool canPasteFromClipboard(short bank);

private:
    bool copyLibraryVoices(short bank, short first, short last);
    bool copyImportVoices(CLibraryFile& file, short bank, short first, short last);
    // The longest clipboard data any bank could take.
    qsizetype clipboardLimit() const;

    TalvoIMemAPIQObject& m_doc;
};
