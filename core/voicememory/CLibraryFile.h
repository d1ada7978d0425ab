#pragma once

#include "core/console_global.h"
#include "core/description/CBlkAdrs.h"
#include "core/voicememory/CLibraryPlaces.h"
#include "core/voicememory/CVoiceValueRanges.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <utility>
#include <vector>

class CIniFileJob;
class CLibFileVSFC;
class CTalvoFileConverter;
class IVoiceLibraryHub;
class QDataStream;

// A directory row: the category whose name records it holds, how many, and
// where they start in the directory region.
struct _DIRCTORY_INFO {
    short category = 0;
    short count = 0;
    int offset = 0;
};

// A voice-data row: the row's position in its list is the category it holds.
struct VOICEDATA_DATA {
    short category = 0;
    short count = 0;
    int offset = 0;
    int voiceSize = 0;
    int layout = 0;
};

// The voice library document: made for one path and one hub, used for one
// operation (an import document lives until it is closed). It works on the
// flat image the main description lays out (a file header, a voice header, a
// name directory and the voice records), or hands every operation to its
// chunk container when the description asks for one.
class CONSOLE_EXPORT CLibraryFile {
public:
    CLibraryFile(IVoiceLibraryHub* hub, const QString& path);
    // The virtual operations keep this order; the container has the same.
    virtual ~CLibraryFile();
    // Writes the image composed from voice memory as a 32-bit length and the
    // bytes; 1 = done.
    virtual int LibrarySave(QDataStream* stream);
    // Reads an image from the stream and hands a copy of it to the caller;
    // voice memory is not touched. The answer is the header test.
    virtual int LibraryLoad(QDataStream* stream, unsigned char* copy);
    // Loads an image held in memory (the image size long) into voice memory.
    virtual int LibraryLoad(unsigned char* source);

    CLibraryFile(const CLibraryFile&) = delete;
    CLibraryFile& operator=(const CLibraryFile&) = delete;

    // The document file: loaded into voice memory (converted when a
    // converter takes it), saved from it, or opened for import, which keeps
    // the image for the reading operations below.
    int LibraryLoad();
    int LibrarySaveAs();
    int OpenLibraryFile2();
    // A stream's image read once and kept, so the caller can check what
    // follows it before voice memory changes; it is checked as a document
    // file is (header, bytes that are no voice data; RefusedVoices names the
    // voices out of range) and kept only when it passes, which is the
    // answer. LoadHeldImage then loads it.
    int OpenLibraryStream(QDataStream* stream);
    int LoadHeldImage();
    int GetFileSize() const;
    bool IsLibraryLoad() const;
    // Whether the last load carried the parts' mute and solo states.
    bool IsMuteSoloLoaded() const { return m_muteSoloLoaded; }
    // Why the last load, open or save of the document failed, in words for the
    // user; empty when nothing said why.
    QString FailureReason() const;
    // The voices of the last load or open whose values the device does not
    // take, in words; they load as they are.
    QStringList RefusedVoices() const;
    // By the last three letters of the name: 0 older editor, 1 related
    // editor, 2 this editor's document, 3 to 5 other kinds, -1 unknown.
    static int GetFormatCode(const QString& name);
    // Answers the hub the document worked on before.
    IVoiceLibraryHub* AttachPrmCtrl(IVoiceLibraryHub* hub);
    // Mute and solo off for every part; nothing is sent.
    void ClearMuteSoloStatus();

    // Reads the layout from the hub's main description.
    int MakeData();
    bool IsVSFCFormat() const;

    // The image: zeroed and as long as the layout's image size.
    int NewTempBuff();
    void DelTempBuff();
    unsigned char* GetTempBuff();
    int OpenLibraryFile();
    void CloseLibraryFile();
    void DeleteData();

    // Files: a short file fills the start of the buffer; a write answers
    // whether the bytes reached the file whole.
    int ReadFile(unsigned char* buffer, unsigned long length);
    // Whether the last read gave fewer bytes than the image holds; says so.
    bool CutShort();
    // Whether the voices the document carries hold only voice data; says
    // which bank when not. The voices among them that hold values the device
    // does not take are noted for RefusedVoices in the same walk. A converted
    // document leaves the voices it does not carry as they were.
    bool CheckVoices();
    int WriteFile(const unsigned char* data, const QString& path, unsigned long length);
    // The document file, or a source in memory, through the converters into
    // the image.
    int ConvertData();
    int ConvertData(unsigned char* source, unsigned long length);
    static QString NotALibraryFile();

    // Composing.
    void SetFileHeader();
    void SetVoiceHeader();
    void SetVoiceDirectory();
    void SetVoiceDirectory(short row, short voice, const unsigned char* source);
    // A voice image of the row's category (its initial voice, say) into the
    // slot's record: a flat record is the image itself and must be as long;
    // a container takes it apart into its blocks and writes the name into
    // the slot's entry (a flat directory record is SetVoiceDirectory's).
    // False when the slot has no record that fits.
    bool SetVoiceImage(short row, short slot, const unsigned char* image, int size, const QString& name);
    int SetVoiceData();
    void CopyLibraryToVoiceData(short category, short voice, short row, short slot);

    // Loading.
    void CopyVoiceDataToLibrary(short row, short slot, short category, short voice, bool uniqueName);
    void CopyBankToLibrary(short row);
    void CopyAllBankToLibrary();
    void CheckVoiceName(short category, short voice);

    // Reading the image.
    int GetDirectorySize(short category);
    QString GetDirectryName(short category, short voice);
    unsigned char* GetVoiceAddress(short row, short slot, int& layout);
    LIBVCEDATA_ADRS GetDizDataFileBlk(int layout, int i) const;
    // The bytes one voice record of a row takes in the image; -1 when the
    // row has no usable records.
    qint64 GetVoiceRecordSize(short row) const;
    bool CheckFileHeader(bool ignored) const;
    bool CheckFileHeader(const unsigned char* buffer, bool ignored) const;
    int GetDirBankData(short category, _DIRCTORY_INFO& row, unsigned char*& records);

    const QList<_DIRCTORY_INFO>& GetDirectoryRows() const { return m_layout.directory; }
    // The bytes of one directory record: what SetVoiceDirectory copies.
    int GetDirectoryRecordSize() const { return m_layout.recordSize; }
    const QList<VOICEDATA_DATA>& GetVoiceDataRows() const { return m_layout.voiceData; }
    const QStringList& GetAlternativeHeaders() const { return m_layout.exHeaders; }

protected:
    // For the chunk container, which reads its own keys: no layout is read.
    struct NoLayout {};
    CLibraryFile(IVoiceLibraryHub* hub, const QString& path, NoLayout);
    // Why a document is refused, said to the user (FailureReason) and logged:
    // a file of length bytes where a whole one has whole, or a bank of the
    // category holding bytes of 0x80 or more.
    void RefuseCutShort(qint64 length, qint64 whole);
    void RefuseNonDataBytes(short category);
    // A source no converter took: cut short when it begins as a converter's
    // sources do, else no library file.
    void RefuseUnconverted(const unsigned char* source, int length);
    // One voice for RefusedVoices, and the log once all are noted.
    void ClearRefusedVoices();
    void NoteRefusedVoice(short category, short voice, const QString& name);
    void LogRefusedVoices() const;
    // The converter that wrote the image; null while the image holds the
    // document's own bytes (a new image holds none).
    void SetConverter(CTalvoFileConverter* used) { m_converter = used; }
    // How many of a category's first voices the image holds from the
    // document: all of them, or as many as the converter delivers.
    int DocumentVoices(short category, int voices) const;

private:
    friend class CLibraryFileTestAccess;

    // The same from another file.
    int MakeData(const QString& descriptionFile);

    struct Region {
        int offset = 0;
        int size = 0;
        QByteArray text;
    };
    // What the description says of the image.
    struct Layout {
        QString extension;
        QString filterWrite;
        QString filterRead;
        QStringList exExtensions;
        int fileSize = 0;
        bool vsfc = false;
        Region header;
        QStringList exHeaders;
        Region voiceHeader;
        int directoryStart = 0;
        int directoryRegionSize = 0;
        int recordSize = 0;
        QList<_DIRCTORY_INFO> directory;
        int voiceStart = 0;
        int voiceRegionSize = 0;
        QList<VOICEDATA_DATA> voiceData;
    };

    void ComposeImage();
    // The stored length and as many bytes into the image; a length past the
    // image is skipped whole, so the rest of the stream stays readable.
    bool ReadStreamImage(QDataStream& stream);
    // Into a new image, with the parts' mute and solo cleared; false, and no
    // image, when the stream held none.
    bool TakeStreamImage(QDataStream* stream);
    int ReadLayout(const QString& descriptionFile);
    int ReadCommon(CIniFileJob& job);
    int ReadHeaders(CIniFileJob& job);
    int ReadDirectory(CIniFileJob& job);
    int ReadVoiceData(CIniFileJob& job);
    // Each region and row against the image size; rows that do not fit are
    // refused and from then on treated as absent.
    void CheckLayout();
    bool Fits(qint64 position, qint64 length) const;
    // Where a layout's blocks lie in a record and in a category's voice
    // images, found once per hub (CLibraryPlaces).
    using BlockPlace = CLibraryPlaces::BlockPlace;
    using RecordBlocks = CLibraryPlaces::RecordBlocks;
    using VoicePlace = CLibraryPlaces::VoicePlace;
    RecordBlocks FindRecordBlocks(int layout) const;
    std::vector<VoicePlace> FindVoicePlaces(const RecordBlocks& record, short category) const;
    // The places of a row's blocks in a category's voice images, taken on
    // first use and kept: a document loads every voice of a category, or one
    // voice at a time.
    const std::vector<VoicePlace>& VoicePlaces(short row, short category);
    // Calls visit(record bytes, voice image bytes, length) for each block of
    // record number slot of a voice-data row that has a place in the voice.
    template <typename Visit>
    void VisitRecord(short row, short slot, const std::vector<VoicePlace>& places, short category, short voice,
                     Visit visit);
    // Between record number slot of a voice-data row and a voice, in the
    // direction asked.
    int CopyRecord(short row, short slot, const std::vector<VoicePlace>& places, short category, short voice,
                   bool toImage);
    // The worst verdict on the blocks of record number slot of a row,
    // placed in the row's own category.
    CVoiceValueRanges::EVerdict VoiceVerdict(short row, short slot, const std::vector<VoicePlace>& places);
    void WarnHeldBytes(int held, short category) const;
    bool VoiceRowUsable(short row, short slot) const;
    bool HeaderAt(const unsigned char* buffer, const QByteArray& text) const;
    void WriteText(const Region& region, bool fits);

    IVoiceLibraryHub* m_hub = nullptr;
    QString m_path;
    Layout m_layout;
    bool m_headerFits = false;
    bool m_voiceHeaderFits = false;
    std::vector<bool> m_directoryFits;
    std::vector<bool> m_voiceDataFits;
    std::vector<RecordBlocks> m_recordBlocks;
    std::map<std::pair<short, short>, std::vector<VoicePlace>> m_voicePlaces;
    // Present exactly when the description asks for the chunk container;
    // every document operation is then its.
    std::unique_ptr<CLibFileVSFC> m_container;
    QByteArray m_image;
    qint64 m_readLength = 0; // bytes the last ReadFile gave
    QString m_failure;
    QStringList m_refused;
    CTalvoFileConverter* m_converter = nullptr;
    bool m_muteSoloLoaded = false;
};
