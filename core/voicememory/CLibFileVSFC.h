#pragma once

#include "core/voicememory/CDizMem.h"
#include "core/voicememory/CLibraryFile.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <map>
#include <utility>
#include <vector>

class CIniFileJob;
class IVoiceLibraryHub;
class QDataStream;

// The entry chunk that holds a chunk pair's names and the data chunk that
// points at its voice data.
struct VSFC_CHUNK {
    QString entryChunk;
    QString dataChunk;
};

// One per category, in category order: the chunk pair (also the layout whose
// blocks make up one voice) and the entry of the category's voice 0.
struct VSFC_DATA {
    int pair = 0;
    int firstEntry = 0;
};

// The voice library document as a chunk container: a template from the
// description folder supplies every byte; saving fills in names, an item byte
// and voice data where the template's chunk table and entries say, reading
// takes them from there. Every position the description, the template or a
// document gives is checked against the image before use; what lies outside
// counts as absent.
class CONSOLE_EXPORT CLibFileVSFC : public CLibraryFile {
public:
    CLibFileVSFC(IVoiceLibraryHub* hub, const QString& path);
    // The virtual operations keep the document's order.
    ~CLibFileVSFC() override;
    int LibrarySave(QDataStream* stream) override;
    int LibraryLoad(QDataStream* stream, unsigned char* copy) override;
    int LibraryLoad(unsigned char* source) override;

    // Reads the keys and the template from the hub's main description; the
    // second form from another description (its folder holds the
    // templates), for tests.
    int MakeData();
    int MakeData(const QString& descriptionFile);

    // The document file: loaded into voice memory (converted when a
    // converter takes it), saved with its companion, or opened for import,
    // which keeps the image for the reading operations below.
    int LibraryLoad();
    int LibrarySaveAs();
    int SaveDuplicateFile();
    int OpenLibraryFile2();
    // A stream's image read once and kept until LoadHeldImage loads it;
    // kept only when it passes the checks of a document file, which is the
    // answer.
    int OpenLibraryStream(QDataStream* stream);
    int LoadHeldImage();
    int ConvertData();
    int ConvertData(unsigned char* source, unsigned long length);
    int GetFileSize() const { return m_size; }
    bool IsLibraryLoad() const { return m_partialLoad; }
    // Answers the hub the container worked on before.
    IVoiceLibraryHub* AttachPrmCtrl(IVoiceLibraryHub* hub);

    // The image: zeroed and S bytes long.
    int NewTempBuff();
    void DelTempBuff();
    void CloseLibraryFile();
    int OpenLibraryFile();
    unsigned char* GetTempBuff();

    // Files: a short file fills the start of the buffer; a write answers
    // whether the bytes reached the file whole.
    int ReadFile(unsigned char* buffer, unsigned long length);
    int WriteFile(const unsigned char* data, const QString& path, unsigned long length);

    // The first F + T bytes equal the header template; the flag has no effect.
    bool CheckFileHeader(bool ignored) const;
    bool CheckFileHeader(const unsigned char* buffer, bool ignored) const;

    // Composing the image from voice memory.
    void SetDataFile();
    void SetRootChunk();
    void SetEntryChunk();
    void SetDataChunk();
    void SetEntryChunkData(const VSFC_DATA& row, const VCEMEM_CATEGORYINFO& info, int category);
    void SetDataChunkData(const VSFC_DATA& row, const VCEMEM_CATEGORYINFO& info, int category);

    // Loading into voice memory.
    // As the flat image's: only voice data, and the voices out of range
    // noted in the same walk.
    bool CheckVoices();
    void CopyAllBankToLibrary();
    void CopyChunkData(const VSFC_DATA& row, const VCEMEM_CATEGORYINFO& info, int category);
    void CopyVoiceDataToLibrary(short row, short slot, short category, short voice);
    // A voice image of the row's category (its initial voice, say) into the
    // slot: its blocks into the record, the name into the slot's entry;
    // false when the slot has no record.
    bool SetVoiceImage(short row, short slot, const unsigned char* image, int size, const QString& name);

    // Position of the chunk's first entry (its offset + 32), or -1 when the
    // table has no such chunk or its header lies outside the image.
    int GetChunkAddress(const QString& identifier) const;
    // The unsigned big-endian 32-bit number at p.
    static unsigned int CnvByteData(const unsigned char* p);

    // Reading the image.
    int GetDirectorySize(short category);
    QString GetDirectryName(short category, short voice);
    unsigned char* GetVoiceAddress(short row, short slot, int& layout);
    LIBVCEDATA_ADRS GetDizDataFileBlk(int layout, int i) const;
    // The length of the row's chunk pair: its blocks back to back.
    qint64 GetVoiceRecordSize(short row) const;

    const QList<VSFC_CHUNK>& GetChunkRows() const { return m_keys.chunks; }
    const QList<VSFC_DATA>& GetDataRows() const { return m_keys.data; }
    const QString& GetRootChunkName() const { return m_keys.rootChunk; }
    int GetItemPosition() const { return m_keys.itemPosition; }
    const QByteArray& GetHeaderTemplate() const { return m_headerTemplate; }

private:
    int ReadKeys(CIniFileJob& job);
    int ReadChunkInfo(CIniFileJob& job);
    int ReadDataInfo(CIniFileJob& job);
    int ReadTemplate();
    void Compose();
    // Where entry e lies when entry 0 is at first, and where a category's
    // voice has its entry in a chunk whose entry 0 is at chunk; -1 when the
    // entry lies outside the image.
    qint64 EntryAt(qint64 first, qint64 entry) const;
    qint64 EntryPosition(int chunk, const VSFC_DATA& row, int voice) const;
    // Where a voice's data starts; -1 when it would run past the image.
    qint64 VoiceDataPosition(const VSFC_DATA& row, int slot) const;
    // The bytes the blocks of a pair take, up to the first unknown block;
    // measured once per hub, since the hub's blocks do not change.
    qint64 PairLength(int pair) const;
    void MeasurePairs();
    void WriteNameField(qint64 position, const QString& name, int nameLength);
    // Where a pair's blocks lie in a category's voice images, found once for
    // all its voices, since a block lies at the same place in each: every
    // block's length in the voice data and its offset in the voice image
    // (-1 where voice memory has no place for it). The list ends at the
    // first block the editor does not know; complete is then false.
    struct BlockPlace {
        int length = 0;
        qint64 offset = -1;
    };
    struct BlockPlaces {
        std::vector<BlockPlace> blocks;
        bool complete = true;
    };
    BlockPlaces FindBlockPlaces(int pair, short category) const;
    // The same, found on first use and kept until the hub or the keys
    // change: a document loads every voice of a category, or one at a time.
    const BlockPlaces& Places(int pair, short category);
    // Copies the voice's blocks between the image at position and voice
    // memory, in the direction asked; false when the blocks end early. Bytes
    // held to a data byte's range on their way into voice memory are counted
    // in m_heldBytes.
    bool CopyBlocks(const BlockPlaces& places, qint64 position, short category, short voice, bool toImage);
    // Calls visit(block bytes in the image, offset in the voice image,
    // length) for each block of the voice at position that has a place in a
    // voice image of voiceSize bytes.
    template <typename Visit>
    void VisitBlocks(const BlockPlaces& places, qint64 position, int voiceSize, Visit visit);
    // The worst verdict on the blocks of a category's voice in the image.
    CVoiceValueRanges::EVerdict VoiceVerdict(short category, int voice);
    // Copies a voice image's blocks into the image at position.
    void WriteBlocks(const BlockPlaces& places, qint64 position, const unsigned char* voiceImage, int voiceSize);
    // Warns of the bytes held since the last warning, and starts counting anew.
    void WarnHeldBytes(short category);
    const VSFC_DATA* DataRow(int row) const;
    const VSFC_CHUNK* ChunkPair(int pair) const;
    int ReadInto(const QString& path, unsigned char* buffer, qint64 length) const;
    // Into a new image when the stream holds one of S bytes; otherwise
    // false and no image, the stream past what it stored.
    bool TakeStreamImage(QDataStream* stream);

    // What the description says; read again as a whole by MakeData.
    struct Keys {
        QString extension;
        QString filterWrite;
        QString filterRead;
        QString dataFile;
        QString duplicateFile;
        int headerSize = 0;
        int chunkInfoSize = 0;
        QString rootText;
        QString rootChunk;
        int itemPosition = 0;
        QList<VSFC_CHUNK> chunks;
        QList<VSFC_DATA> data;
    };

    IVoiceLibraryHub* m_hub = nullptr;
    QString m_path;
    QString m_folder;
    Keys m_keys;
    QList<qint64> m_pairLengths;
    std::map<std::pair<int, short>, BlockPlaces> m_blockPlaces;
    QByteArray m_headerTemplate;
    QByteArray m_image;
    // The buffer of the last image, used again by the next: a document
    // loads one image after another, and a fresh one costs a page fault a page.
    QByteArray m_spareImage;
    int m_size = 0;
    int m_heldBytes = 0;
    bool m_partialLoad = false;
};
