/*
 * Reads the bank rows of an ini file once and then answers look-ups by MSB and LSB from that list.
 * InitSettings stores the hub and fills m_banks through ReadBank; the getters find their row with
 * Find and ask the hub for names and counts. A bank's table number is a voice category for a user
 * bank and a text table for a preset bank, so the name getters branch on kind first. Find works
 * without a hub, but names and voice counts need one.
 */
#include "core/voicememory/CVoiceBanks.h"

#include "core/description/CIniFileJob.h"
#include "core/voicememory/IVoiceLibraryHub.h"

namespace {

constexpr int kUserBank = 1;
// Kind, first name, second name, table, MSB and LSB; further fields in a row are ignored.
constexpr int kBankFields = 6;
// Header items a user bank's voice name is made of, in this order.
constexpr int kNameColumns[] = {1, 2, 0};

// A decimal field, blanks around it allowed; anything else reads as 0.
int number(const QByteArray& field)
{
    bool ok = false;
    const int value = field.trimmed().toInt(&ok);
    return ok ? value : 0;
}

} // namespace

int CVoiceBanks::InitSettings(IVoiceLibraryHub* hub)
{
    return InitSettings(hub, hub ? hub->GetDescriptionFolder() + QStringLiteral("parts.ini") : QString());
}

int CVoiceBanks::InitSettings(IVoiceLibraryHub* hub, const QString& path)
{
    // Set before the rows are read, because ReadBank checks a user bank's table against this hub's
    // categories.
    m_hub = hub;
    CIniFileJob job(path);
    int count = 0;
    if (!job.Opened() || !job.GetSection("VoiceSelectType0") || !job.GetItem("CategoryNum", count)) {
        qCWarning(voicememoryLog) << "no bank list in" << path;
        return 0;
    }
    // Cleared only once the section and its count are found, so a failed read leaves the old banks
    // in place.
    m_banks.clear();
    char value[kIniValueSize];
    // Rows are numbered from 1, list indexes from 0. A rejected row leaves no gap: if row 2 of
    // three is dropped, row 3 gets index 1.
    for (int i = 1; i <= count; ++i) {
        BankInfo bank;
        if (job.GetItem(RowKey(i), value) && ReadBank(QByteArray(value), bank))
            m_banks.append(bank);
    }
    return 1;
}

// Empty fields are dropped, so two commas in a row shift the rest.
bool CVoiceBanks::ReadBank(const QByteArray& value, BankInfo& bank) const
{
    QList<QByteArray> fields = value.split(',');
    // Only fields with no characters go; a field of blanks stays and reads as 0 where a number is
    // expected.
    fields.removeAll(QByteArray());
    if (fields.size() < kBankFields)
        return false;
    bank.kind = number(fields.at(0));
    bank.firstName = QString::fromLatin1(fields.at(1));
    bank.secondName = QString::fromLatin1(fields.at(2));
    bank.table = number(fields.at(3));
    bank.MSB = number(fields.at(4));
    bank.LSB = number(fields.at(5));
    if (bank.kind == kUserBank && (!m_hub || bank.table < 0 || bank.table >= m_hub->GetLibCateNum())) {
        qCWarning(voicememoryLog) << "user bank" << bank.firstName << "names no voice category:" << bank.table;
        return false;
    }
    return true;
}

// The pointer leads into m_banks and holds only until the list is read again. With duplicate keys
// the later row is never reached.
const CVoiceBanks::BankInfo* CVoiceBanks::Find(int MSB, int LSB) const
{
    for (const BankInfo& bank : m_banks) {
        if (bank.MSB == MSB && bank.LSB == LSB)
            return &bank;
    }
    return nullptr;
}

int CVoiceBanks::GetVoiceName(int MSB, int LSB, int program, QString& name) const
{
    name.clear();
    const BankInfo* bank = Find(MSB, LSB);
    if (!bank || !m_hub)
        return 0;
    if (bank->kind != kUserBank) {
        // Programs count from 0 but are shown from 1, padded to three places: program 0 gives "  1
        // " before the table text.
        name = QString::asprintf("%3d ", program + 1) + m_hub->GetStrTblKeyData(uint(bank->table), uint(program));
        return 1;
    }
    const VCEMEM_CATEGORYINFO category = m_hub->GetLibCateInfo(bank->table);
    if (program < 0 || program >= category.voiceNum)
        return 0;
    // Each item is followed by a blank, so the finished name ends in one too.
    for (int column : kNameColumns)
        name += m_hub->GetLibItemName(category.templateNo, bank->table, column, program) + QLatin1Char(' ');
    return 1;
}

int CVoiceBanks::GetVoiceNameShort(int MSB, int LSB, int program, QString& name) const
{
    name.clear();
    const BankInfo* bank = Find(MSB, LSB);
    if (!bank || !m_hub)
        return 0;
    const VCEMEM_CATEGORYINFO category = m_hub->GetLibCateInfo(bank->table);
    if (program < 0 || program >= category.voiceNum)
        return 0;
    name = m_hub->GetLibItemName(category.templateNo, bank->table, 0, program);
    return 1;
}

int CVoiceBanks::GetPlainVoiceName(int MSB, int LSB, int program, QString& name) const
{
    name.clear();
    const BankInfo* bank = Find(MSB, LSB);
    if (!bank || !m_hub)
        return 0;
    if (bank->kind == kUserBank)
        return GetVoiceNameShort(MSB, LSB, program, name);
    name = m_hub->GetStrTblKeyData(uint(bank->table), uint(program));
    return 1;
}

int CVoiceBanks::GetNumVoices(int MSB, int LSB) const
{
    const BankInfo* bank = Find(MSB, LSB);
    return bank && m_hub ? m_hub->GetLibCateInfo(bank->table).voiceNum : 0;
}

int CVoiceBanks::GetBankNameID(int MSB, int LSB, QString& name, int& index) const
{
    const BankInfo* bank = Find(MSB, LSB);
    if (!bank) {
        name.clear();
        // An unknown bank yields the list size, one past the last index, which GetBankByID
        // refuses.
        index = int(m_banks.size());
        return 0;
    }
    name = bank->secondName;
    index = int(bank - m_banks.constData());
    return 1;
}

int CVoiceBanks::GetBankByID(int index, int& kind, int& MSB, int& LSB, QString& secondName, QString& firstName,
                             int* table) const
{
    // On a bad index only secondName is emptied; the other outputs keep what the caller had in
    // them.
    if (index < 0 || index >= m_banks.size()) {
        secondName.clear();
        return 0;
    }
    const BankInfo& bank = m_banks.at(index);
    kind = bank.kind;
    MSB = bank.MSB;
    LSB = bank.LSB;
    secondName = bank.secondName;
    firstName = bank.firstName;
    if (table)
        *table = bank.table;
    return 1;
}

// Leaves table untouched when it returns 0, so the caller must look at the result first.
int CVoiceBanks::GetBankTableID(int MSB, int LSB, int& table) const
{
    const BankInfo* bank = Find(MSB, LSB);
    if (!bank)
        return 0;
    table = bank->table;
    return 1;
}
