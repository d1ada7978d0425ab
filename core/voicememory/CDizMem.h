#pragma once

#include "core/console_global.h"
#include "core/description/CStrArray.h"
#include "core/voicememory/CDizMemImage.h"
#include "core/voicememory/CDizMemNames.h"
#include "core/voicememory/CDizMemPreset.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstddef>
#include <optional>
#include <vector>

class CEditorBlk;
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
// byte images grouped in the categories of the device description. It keeps
// the categories and what the description says of them; its parts place
// addresses in the images, name the voices and keep the preset store, and
// the operations callers name forward to them.
class CONSOLE_EXPORT CDizMem {
public:
    // Names live in slots of 64 characters with their terminator.
    static constexpr int kMaxNameLength = 63;
    using Placement = CDizMemImage::Placement;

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
                   short& repeatSize, unsigned char& paramSize)
    {
        return m_image.GetAdrsPos(category, voice, address, position, repeatSize, paramSize);
    }
    std::vector<std::optional<Placement>> PlaceAll(short category, const std::vector<const unsigned char*>& addresses)
    {
        return m_image.PlaceAll(category, addresses);
    }
    int GetData(short category, short voice, const unsigned char* address, unsigned char*& position,
                unsigned char& paramSize, short& repeatSize, bool useDuplicates, int adrLen)
    {
        return m_image.GetData(category, voice, address, position, paramSize, repeatSize, useDuplicates, adrLen);
    }
    int SetBulk(short category, short voice, const unsigned char* address, const unsigned char* source)
    {
        return m_image.SetBulk(category, voice, address, source);
    }
    int SetBulk(short category, short voice, const unsigned char* address, const unsigned char* source, bool& changed)
    {
        return m_image.SetBulk(category, voice, address, source, changed);
    }
    int CopyToEditBuff(short category, short voice, bool alsoDefaults)
    {
        return m_image.CopyToEditBuff(category, voice, alsoDefaults);
    }
    int CopyFromEditBuff(short category, short voice) { return m_image.CopyFromEditBuff(category, voice); }
    void CheckDuplicateBlk(bool alsoReference) { m_image.CheckDuplicateBlk(alsoReference); }
    void CheckDuplicateAdrs(int type, unsigned char* address, int length, bool toFirst)
    {
        m_image.CheckDuplicateAdrs(type, address, length, toFirst);
    }
    int cacheEditBuffer(QByteArray* buffer, bool withBoards) { return m_image.cacheEditBuffer(buffer, withBoards); }
    int restoreEditBuffer(const QByteArray* buffer, bool withBoards)
    {
        return m_image.restoreEditBuffer(buffer, withBoards);
    }
    int CopyTempBuff(short category, QByteArray& out) { return m_image.CopyTempBuff(category, out); }
    int CopyToTempBuff(short category, const QByteArray& data) { return m_image.CopyToTempBuff(category, data); }
    static int CopyDataBytes(unsigned char* target, const unsigned char* source, size_t length)
    {
        return CDizMemImage::CopyDataBytes(target, source, length);
    }
    static bool AllDataBytes(const unsigned char* bytes, size_t length)
    {
        return CDizMemImage::AllDataBytes(bytes, length);
    }

    // Voice names and whole voices.
    static void ChopTrailingSpace(QString& text) { CDizMemNames::ChopTrailingSpace(text); }
    QString GetVoiceName(short category, short voice) { return m_names.GetVoiceName(category, voice); }
    int SetVoiceName(short category, short voice, const QString& name)
    {
        return m_names.SetVoiceName(category, voice, name);
    }
    int FindVoiceName(short category, const QString& name, int skip)
    {
        return m_names.FindVoiceName(category, name, skip);
    }
    int ChangeVoiceName(short category, QString& name, int nameLength)
    {
        return m_names.ChangeVoiceName(category, name, nameLength);
    }
    int CopyVoiceMem(short category, const unsigned char* source, short targetCategory, short targetVoice)
    {
        return m_names.CopyVoiceMem(category, source, targetCategory, targetVoice);
    }
    int MoveVoiceMem(int category, int from, int to, int count)
    {
        return m_names.MoveVoiceMem(category, from, to, count);
    }
    int InitVoiceMem(short category, short voice) { return m_names.InitVoiceMem(category, voice); }

    // The preset voice store.
    bool StorePresetVoiceData(const QString& path) { return m_preset.StorePresetVoiceData(path); }
    int LoadPresetVoiceData(const QString& path) { return m_preset.LoadPresetVoiceData(path); }
    static QString PresetStorePath() { return CDizMemPreset::PresetStorePath(); }
    static QString PresetStoreReadPath(const QString& descriptionFolder)
    {
        return CDizMemPreset::PresetStoreReadPath(descriptionFolder);
    }

private:
    friend class CDizMemImage;
    friend class CDizMemNames;
    friend class CDizMemPreset;
    friend class CDizMemReader;

    struct InitVoice {
        int category = 0;
        QByteArray data;
    };

    int AdrLen(int type) const;
    bool HasImage(short category, short voice) const;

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
    CDizMemImage m_image{*this};
    CDizMemNames m_names{*this};
    CDizMemPreset m_preset{*this};
};
