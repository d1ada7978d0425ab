#pragma once

#include <QString>

class IVoiceList;

// What every voice item of the bank views shares: the voice it stands for
// and the list that holds it. The windows read and write bank and voice.
class VVoiceItem {
public:
    VVoiceItem(IVoiceList* owner, int bank, int voice);
    virtual ~VVoiceItem() = default;
    VVoiceItem(const VVoiceItem&) = delete;
    VVoiceItem& operator=(const VVoiceItem&) = delete;

    // Column 0 the name, 2 the category.
    virtual void SetText(int column, const QString& text) = 0;
    // Null when the item was made without a view.
    IVoiceList* GetOwner() const { return owner; }

    short bank;
    short voice;

protected:
    IVoiceList* owner;
};
