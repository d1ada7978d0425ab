#pragma once

#include "core/console_global.h"
#include "core/description/CStrArray.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstddef>
#include <optional>
#include <vector>

class CEditorBlk;
class CIniFileJob;
struct BLK;
class CMidiFormat;
class IVoiceMemoryHub;
struct LIBHDRDATA;

// One block of a voice: the block's address, where it starts in the voice
// image and how many bytes it takes there (its memory size when read).
struct VCEMEM_LAYOUT {
    QByteArray address;
    int offset = 0;
    short type = 0;
    int size = 0;
};

// One voice category. The voice images belong to the voice memory; copies
// of the record share them.
struct VCEMEM_INFO {
    int edit = 0;
    int current = 0;
    QString name;
    unsigned char cateAdrsType = 0;
    QByteArray cateAdrs;
    unsigned char cateAdrsNum = 0;
    short cateAdrsNum2 = 0;
    unsigned char nameAdrsType = 0;
    QByteArray nameAdrs;
    unsigned char nameLen = 0;
    short nameAdrsNum = 0;
    int nameDuplicate = 1;
    short defVoiceNo = 0;
    short nameDefLen = -1;
    int preset = 0;
    short bulkOutList = -1;
    unsigned char voiceNum = 0;
    unsigned char templateNo = 0;
    int voiceSize = 0;
    QList<VCEMEM_LAYOUT> layout;
    QList<unsigned char*> voices;
};

// The summary of a category.
struct VCEMEM_CATEGORYINFO {
    char name[64] = {};
    unsigned char templateNo = 0;
    unsigned char voiceNum = 0;
    int edit = 0;
    unsigned char nameLen = 0;
};

// An edit-buffer block (first) that mirrors a block of a voice layout (second).
struct DUPLICATE_BLK {
    short type = 0;
    QByteArray first;
    QByteArray second;
};

// One item of a voice template.
struct PARAM_BLKADRINFO {
    short type = 0;
    QByteArray address[4];
    int number = 0;
};

using PARAM_INFO = QList<PARAM_BLKADRINFO>;

// The memory check of a category: on when maxSize is not 0 and the address
// was given.
struct MEMORY_CHECK {
    int maxSize = 0;
    QByteArray address;
    short type = 0;
};

// The voice memory: every voice the editor holds outside the edit buffer, as
// byte images grouped in the categories of the device description.
class CONSOLE_EXPORT CDizMem {
public:
    CDizMem();
    virtual ~CDizMem();
    CDizMem(const CDizMem&) = delete;
    CDizMem& operator=(const CDizMem&) = delete;

    void InitSet(CEditorBlk* blocks, CMidiFormat* formats, IVoiceMemoryHub* hub);
    int MakeList(const QString& path);
    void DeleteList();
    int InitBlk();
    // false: each editable category's initial voice is its voice 0; true:
    // the edit buffer's present contents in the category's layout.
    void SetInitVoiceData(bool fromEditBuffer);

    // Category queries.
    int GetCategoryCount() const;
    const VCEMEM_INFO* GetCategory(int category) const;
    unsigned char* GetInitVoiceData(short category);
    unsigned char* GetVoiceMem(short category, short voice, int* size);
    VCEMEM_CATEGORYINFO GetVoiceMemCategoryInfo(int category) const;
    int IsMemoryCheck(short category) const;
    int IsMemoryAddress(int category, const LIBHDRDATA* column) const;
    const MEMORY_CHECK* GetMemoryCheck(int category) const;
    const CStrArray& GetTemplateNames() const { return m_templateNames; }
    // The item list of template t; null when its section is missing.
    const PARAM_INFO* GetTemplateItems(int t) const;
    const QList<DUPLICATE_BLK>& GetDuplicates() const { return m_duplicates; }

    // Voice images and the edit buffer.
    int GetAdrsPos(short category, short voice, const unsigned char* address, unsigned char*& position,
                   short& repeatSize, unsigned char& paramSize);
    // Where an address lies in a category's voice images.
    struct Placement {
        int offset = 0;
        short repeatSize = 0;
        unsigned char paramSize = 0;
    };
    // Places many addresses in the images of a category that has them, each
    // as GetAdrsPos places it: the layout's blocks are looked up once for all
    // of them. Empty where an address has no place.
    std::vector<std::optional<Placement>> PlaceAll(short category, const std::vector<const unsigned char*>& addresses);
    int GetData(short category, short voice, const unsigned char* address, unsigned char*& position,
                unsigned char& paramSize, short& repeatSize, bool useDuplicates, int adrLen);
    int SetBulk(short category, short voice, const unsigned char* address, const unsigned char* source);
    int SetBulk(short category, short voice, const unsigned char* address, const unsigned char* source, bool& changed);
    int CopyToEditBuff(short category, short voice, bool alsoDefaults);
    int CopyFromEditBuff(short category, short voice);
    void CheckDuplicateBlk(bool alsoReference);
    void CheckDuplicateAdrs(int type, unsigned char* address, int length, bool toFirst);
    int cacheEditBuffer(QByteArray* buffer, bool withBoards);
    int restoreEditBuffer(const QByteArray* buffer, bool withBoards);
    int CopyTempBuff(short category, QByteArray& out);
    int CopyToTempBuff(short category, const QByteArray& data);
    // Voice bytes go to the device inside system-exclusive messages, where a
    // byte of 0x80 or more would end the message: bytes taken from a
    // document are copied held to 0x7F, the top of a data byte's range.
    // Answers how many were held.
    static int CopyDataBytes(unsigned char* target, const unsigned char* source, size_t length);

    // Voice names and whole voices (CDizMemNames.cpp).
    // A name stored with blank terminators reads without its trailing blanks.
    static void ChopTrailingSpace(QString& text);
    QString GetVoiceName(short category, short voice);
    int SetVoiceName(short category, short voice, const QString& name);
    int FindVoiceName(short category, const QString& name, int skip);
    int ChangeVoiceName(short category, QString& name, int nameLength);
    int CopyVoiceMem(short category, const unsigned char* source, short targetCategory, short targetVoice);
    // 1 when the arguments name a run inside the category, else 0 and
    // nothing moves.
    int MoveVoiceMem(int category, int from, int to, int count);
    // 1 when the voice was initialised.
    int InitVoiceMem(short category, short voice);

    // The preset voice store.
    bool StorePresetVoiceData(const QString& path);
    int LoadPresetVoiceData(const QString& path);
    // The store the editor writes: in the user's data folder.
    static QString PresetStorePath();
    // The store to read: the user's when it exists, else the one shipped in
    // the description folder (given with its trailing "/").
    static QString PresetStoreReadPath(const QString& descriptionFolder);

private:
    struct EditSpan;
    enum class RowPlace { NotHere, Placed, Refused };
    struct InitVoice {
        int category = 0;
        QByteArray data;
    };

    // The sections in the order they are read, up to the templates.
    int ReadModel(CIniFileJob& job);
    int ReadCategory(CIniFileJob& job, const QByteArray& section, VCEMEM_INFO& info);
    int ReadAddresses(CIniFileJob& job, VCEMEM_INFO& info);
    int ReadLayout(CIniFileJob& job, VCEMEM_INFO& info);
    int MakeVoices(VCEMEM_INFO& info);
    int ReadMemoryCheck(CIniFileJob& job);
    int ReadDuplicates(CIniFileJob& job);
    int ReadTemplates(CIniFileJob& job);
    int ReadTemplateItems(CIniFileJob& job, PARAM_INFO& items);
    int AdrLen(int type) const;
    // The next field as an address of length bytes; with a message type,
    // padded with zeros to that type's address length, so look-ups of the
    // type never read past it.
    QByteArray ReadAddress(CIniFileJob& job, int length, int lookupType = -1);

    bool HasImage(short category, short voice) const;
    bool Place(const VCEMEM_INFO& info, const unsigned char* address, Placement& out);
    // Places address in the layout row whose block is rowBlk.
    RowPlace PlaceInRow(const VCEMEM_INFO& info, const VCEMEM_LAYOUT& row, const BLK& rowBlk,
                        const unsigned char* address, Placement& out);
    bool EditBufferSpan(const VCEMEM_LAYOUT& row, EditSpan& out);
    // Copies the edit buffer into each non-null image of the category.
    void FromEditBuffer(const VCEMEM_INFO& info, const QList<unsigned char*>& images);
    void ToEditBuffer(const VCEMEM_INFO& info, const unsigned char* image, bool alsoDefaults);
    int EditBufferCategory() const;
    // The name field of a voice, when its L bytes lie inside the image.
    unsigned char* NamePosition(short category, short voice);
    void MakeNameUnique(short category, short voice);

    QList<VCEMEM_INFO> m_categories;
    QList<InitVoice> m_initVoices;
    QList<DUPLICATE_BLK> m_duplicates;
    CStrArray m_templateNames;
    QString m_path;
    CEditorBlk* m_blocks = nullptr;
    CMidiFormat* m_formats = nullptr;
    IVoiceMemoryHub* m_hub = nullptr;
    std::vector<std::optional<PARAM_INFO>> m_templates;
    QList<MEMORY_CHECK> m_memoryChecks;
    QByteArray m_editBuffer;
    // Address length of the last category address read; the later address
    // fields of the description have it.
    int m_currentLength = 0;
};
