#pragma once

#include "memapi/ITalvoVoiceData.h"

#include <QString>

class IMemAPI;
class QObject;
class VoiceLibrary;
class VVoiceItem;

// What the library and import windows and the add-on's Copy ask of a bank
// view, whichever kind it is: its bank, its import file, its selection and
// a walk over its items. Owns neither its window nor the import file.
class IVoiceList {
public:
    // owner: the window that shows the list; null for the import window's.
    IVoiceList(VoiceLibrary* owner, int bank);
    virtual ~IVoiceList() = default;
    IVoiceList(const IVoiceList&) = delete;
    IVoiceList& operator=(const IVoiceList&) = delete;

    virtual void clearSelection() = 0;
    // The lowest and highest selected voice, gaps included; 2147483647 and
    // -1 when nothing is selected.
    virtual void getSelectedRange(int& first, int& last) = 0;
    // One walk at a time; null at the end.
    virtual VVoiceItem* begin() = 0;
    virtual VVoiceItem* next() = 0;
    // The view itself, so a holder can tell when it is deleted.
    virtual QObject* listObject() = 0;

    // Keeps the low 16 bits.
    void setBank(int value);
    void setImportFile(ITalvoVoiceData::ImportFile file);
    // Stores a name the user typed for the voice and shows what was stored.
    void RenameItem(int itemBank, int itemVoice, QString text);

    // The owner's memory interface and document; null without owner or document.
    IMemAPI* ownerMemAPI() const;
    ITalvoVoiceData* document() const;

    ITalvoVoiceData::ImportFile importFile = nullptr;
    VoiceLibrary* owner;
    int firstVoice = 0;
    int lastVoice = 0;
    short bank;
};
