#pragma once

#include "core/console_global.h"

#include <QList>
#include <QString>

class IVoiceLibraryHub;

// The banks a part selects its voice from, by bank select MSB and LSB, as
// "parts.ini" of the description folder lists them: user banks name their
// voices from a voice memory category, preset banks from a text table.
class CONSOLE_EXPORT CVoiceBanks {
public:
    struct BankInfo {
        QString secondName;
        QString firstName;
        int kind = 0;
        int MSB = 0;
        int LSB = 0;
        int table = 0;
    };

    // 1 when the list was read; 0 keeps the old list.
    int InitSettings(IVoiceLibraryHub* hub);

    int GetVoiceName(int MSB, int LSB, int program, QString& name) const;
    int GetVoiceNameShort(int MSB, int LSB, int program, QString& name) const;
    // The voice's own name, without number or category, from either kind of bank.
    int GetPlainVoiceName(int MSB, int LSB, int program, QString& name) const;
    int GetNumVoices(int MSB, int LSB) const;
    int GetBankNameID(int MSB, int LSB, QString& name, int& index) const;
    int GetBankByID(int index, int& kind, int& MSB, int& LSB, QString& secondName, QString& firstName,
                    int* table) const;
    int GetBankTableID(int MSB, int LSB, int& table) const;

    const QList<BankInfo>& GetBanks() const { return m_banks; }

private:
    friend class CVoiceBanksTestAccess;

    // The same from a given file.
    int InitSettings(IVoiceLibraryHub* hub, const QString& path);
    // The first bank in list order with these keys, or null.
    const BankInfo* Find(int MSB, int LSB) const;
    bool ReadBank(const QByteArray& value, BankInfo& bank) const;

    QList<BankInfo> m_banks;
    IVoiceLibraryHub* m_hub = nullptr;
};
