#pragma once

#include "core/console_global.h"
#include "memapi/ITalvoVoiceData.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class CLibraryFile;
class CSynthMemory;

// Voice files opened for import beside the document: the live files handed
// to the add-ons as opaque handles, and the import formats' bank layout that
// makes an older file's banks line up with the library's.
class CONSOLE_EXPORT CImportFiles {
public:
    using ImportFile = ITalvoVoiceData::ImportFile;

    // Format codes of voice files: 0 and 1 are imported, 2 is the library's own.
    static constexpr int kLibraryFormat = 2;
    static bool acceptedFormat(int code) { return code >= 0 && code <= kLibraryFormat; }

    CImportFiles();
    ~CImportFiles();
    CImportFiles(const CImportFiles&) = delete;
    CImportFiles& operator=(const CImportFiles&) = delete;

    // Opens a file of an accepted format with the library's bank layout; the
    // voices an older format lacks become their bank's initial voice. Null,
    // and why in failure, when the file cannot be read.
    ImportFile open(CSynthMemory& memory, const QString& path, int code, QString& failure);
    // Null for a handle that is not a live import file of this document.
    CLibraryFile* find(ImportFile importFile) const;
    // Null for a handle that is no live import file of any document of the
    // process: voices dragged from one document's import window are copied
    // by the document that receives them. GUI thread only.
    static CLibraryFile* findAnywhere(ImportFile importFile);
    // False for a handle that is not a live import file.
    bool close(ImportFile importFile);

    // One voice of the file into a place of the library, through the main hub.
    static bool copyVoice(CSynthMemory& memory, CLibraryFile& file, short srcBank, short srcVoice, short dstBank,
                          short dstVoice);
    // Every voice an older format carries into the same place of the library;
    // false, and why in failure, when the file cannot be read; refused
    // receives the voices that hold values the device does not take.
    static bool importAll(CSynthMemory& memory, const QString& path, int code, QString& failure, QStringList& refused);

private:
    static void fillMissingVoices(CSynthMemory& memory, CLibraryFile& file, int code);
    static bool writeInitialVoice(CSynthMemory& memory, CLibraryFile& file, short bank, short voice);

    std::vector<std::unique_ptr<CLibraryFile>> m_files;
};
