#pragma once

#include "core/console_global.h"
#include "core/voicememory/CDizMem.h"

#include <QString>

class CBlkAdrs;
class CEditorBlk;
class CLibraryPlaces;
class CVoiceValueRanges;

// What the library documents and the bank list ask of the parameter hub:
// its description, its readers, the voice memory's categories and items, and
// clearing solo and mute when a document is loaded. The hub implements it.
class CONSOLE_EXPORT IVoiceLibraryHub {
public:
    virtual ~IVoiceLibraryHub() = default;

    virtual const QString& GetDescriptionFile() const = 0;
    virtual const QString& GetDescriptionFolder() const = 0;
    virtual CEditorBlk& GetEditorBlk() = 0;
    virtual CBlkAdrs& GetBlkAdrs() = 0;
    virtual CDizMem& GetDizMem() = 0;
    virtual CLibraryPlaces& GetLibraryPlaces() = 0;
    virtual const CVoiceValueRanges& GetValueRanges() const = 0;

    virtual int GetLibCateNum() const = 0;
    virtual VCEMEM_CATEGORYINFO GetLibCateInfo(int category) const = 0;
    // An empty record for a category outside the list.
    virtual VCEMEM_INFO GetLibCateInfoAll(short category) const = 0;
    virtual QString GetLibItemName(int tpl, int category, int item, int voice) = 0;
    // Writes at most outSize bytes into out.
    virtual int GetLibItemData(int tpl, int category, int item, int voice, unsigned char* out, int outSize) = 0;
    virtual QString GetStrTblKeyData(unsigned int table, unsigned int key) const = 0;

    virtual void SetMuteStatus(int part, bool on, bool send) = 0;
    virtual void SetSoloStatus(int part, bool on, bool send) = 0;
};
