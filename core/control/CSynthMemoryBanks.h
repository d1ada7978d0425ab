#pragma once

#include "core/console_global.h"

#include <QString>

class CSynthMemory;

// Voice and bank names for the parts and the bank list, and the voice
// categories' names, types and voice texts. A part's bank is the bank
// select MSB and LSB it holds at (0x37, part, 0 and 1).
class CONSOLE_EXPORT CSynthMemoryBanks {
public:
    explicit CSynthMemoryBanks(CSynthMemory& memory);
    CSynthMemoryBanks(const CSynthMemoryBanks&) = delete;
    CSynthMemoryBanks& operator=(const CSynthMemoryBanks&) = delete;

    bool GetVoiceNameString(int part, int voice, QString& name);
    bool GetVoiceNameString(int voice, int msb, int lsb, QString& name);
    bool GetVoiceShortNameString(int part, int voice, QString& name);
    bool GetBankNameString(int part, QString& name);
    bool GetBankTableID(int part, int& table);
    bool GetShortBankName(int msb, int lsb, QString& name);
    bool GetDisplayBankInfo(int index, QString& name, int& kind, int& msb, int& lsb, int& table);
    bool GetBankName(int category, QString& name);
    bool IsBankEditable(int category);
    int GetBankType(int category);
    bool GetVoiceNameInBank(int category, int voice, QString& text);
    bool GetVoiceNameInBank(int category, int voice, QString& name, QString& categoryText);
    bool SetVoiceName(int category, int voice, const QString& name);

private:
    // The part's bank select bytes; false without a model.
    bool PartBank(int part, int& msb, int& lsb);

    CSynthMemory& m_memory;
};
