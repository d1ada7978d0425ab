// Voice and bank names for the parts, the bank list and the bulk dialogs.
#include "core/control/CSynthMemory.h"

#include "core/control/CPrmCtrl.h"
#include "memapi/TMemApiLocker.h"

namespace {

constexpr int kPartBlock = 0x37;
constexpr int kPartBankMSB = 0;
constexpr int kPartBankLSB = 1;
// Header items of a voice: its name, and the text of its voice category.
constexpr int kNameItem = 0;
constexpr int kCategoryItem = 2;
// The long voice text is items 1, 2 and 0, each followed by a blank.
constexpr int kLongNameItems[] = {1, kCategoryItem, kNameItem};
constexpr int kPresetBankKind = 0;

} // namespace

bool CSynthMemory::PartBank(int part, int& msb, int& lsb)
{
    if (!m_libraryHub)
        return false;
    msb = GetIndParam(kPartBlock, static_cast<unsigned long>(part), kPartBankMSB);
    lsb = GetIndParam(kPartBlock, static_cast<unsigned long>(part), kPartBankLSB);
    return true;
}

int CSynthMemory::VoiceCount(int category) const
{
    return m_libraryHub && category >= 0 && category < m_libraryHub->GetLibCateNum()
               ? m_libraryHub->GetLibCateInfo(category).voiceNum
               : 0;
}

bool CSynthMemory::GetVoiceNameString(int part, int voice, QString& name)
{
    TMemApiLocker locker(m_memApi);
    int msb = 0, lsb = 0;
    name.clear();
    return PartBank(part, msb, lsb) && m_voiceBanks.GetVoiceName(msb, lsb, voice, name);
}

bool CSynthMemory::GetVoiceNameString(int /*unused*/, int voice, int msb, int lsb, QString& name)
{
    TMemApiLocker locker(m_memApi);
    name.clear();
    return m_libraryHub && m_voiceBanks.GetVoiceName(msb, lsb, voice, name);
}

bool CSynthMemory::GetVoiceShortNameString(int part, int voice, QString& name)
{
    TMemApiLocker locker(m_memApi);
    int msb = 0, lsb = 0;
    name.clear();
    return PartBank(part, msb, lsb) && m_voiceBanks.GetVoiceNameShort(msb, lsb, voice, name);
}

bool CSynthMemory::GetBankNameString(int part, QString& name)
{
    TMemApiLocker locker(m_memApi);
    int msb = 0, lsb = 0, index = 0;
    name.clear();
    return PartBank(part, msb, lsb) && m_voiceBanks.GetBankNameID(msb, lsb, name, index);
}

bool CSynthMemory::GetBankTableID(int part, int& table)
{
    TMemApiLocker locker(m_memApi);
    int msb = 0, lsb = 0;
    return PartBank(part, msb, lsb) && m_voiceBanks.GetBankTableID(msb, lsb, table);
}

bool CSynthMemory::GetShortBankName(int msb, int lsb, QString& name)
{
    TMemApiLocker locker(m_memApi);
    int index = 0;
    name.clear();
    return m_libraryHub && m_voiceBanks.GetBankNameID(msb, lsb, name, index);
}

bool CSynthMemory::GetDisplayBankInfo(int index, QString& name, int& kind, int& msb, int& lsb, int& table)
{
    TMemApiLocker locker(m_memApi);
    QString secondName, firstName;
    name.clear();
    if (!m_libraryHub || !m_voiceBanks.GetBankByID(index, kind, msb, lsb, secondName, firstName, &table))
        return false;
    name = kind == kPresetBankKind ? secondName : firstName;
    return true;
}

bool CSynthMemory::GetBankName(int category, QString& name)
{
    TMemApiLocker locker(m_memApi);
    name = QString();
    if (m_libraryHub && category >= 0 && category < m_libraryHub->GetLibCateNum())
        name = QString::fromLatin1(m_libraryHub->GetLibCateInfo(category).name);
    return true;
}

bool CSynthMemory::IsBankEditable(int category)
{
    TMemApiLocker locker(m_memApi);
    return VoiceCount(category) > 0 && m_libraryHub->GetLibCateInfo(category).edit != 0;
}

int CSynthMemory::GetBankType(int category)
{
    TMemApiLocker locker(m_memApi);
    if (!m_libraryHub || category < 0 || category >= m_libraryHub->GetLibCateNum())
        return -1;
    return m_libraryHub->GetLibCateInfo(category).templateNo;
}

bool CSynthMemory::GetVoiceNameInBank(int category, int voice, QString& text)
{
    TMemApiLocker locker(m_memApi);
    text.clear();
    if (voice < 0 || voice >= VoiceCount(category))
        return false;
    const int tpl = m_libraryHub->GetLibCateInfo(category).templateNo;
    for (int item : kLongNameItems)
        text += m_libraryHub->GetLibItemName(tpl, category, item, voice) + QLatin1Char(' ');
    return true;
}

bool CSynthMemory::GetVoiceNameInBank(int category, int voice, QString& name, QString& categoryText)
{
    TMemApiLocker locker(m_memApi);
    name.clear();
    categoryText.clear();
    if (voice < 0 || voice >= VoiceCount(category))
        return false;
    const int tpl = m_libraryHub->GetLibCateInfo(category).templateNo;
    name = m_libraryHub->GetLibItemName(tpl, category, kNameItem, voice);
    categoryText = m_libraryHub->GetLibItemName(tpl, category, kCategoryItem, voice);
    return true;
}

bool CSynthMemory::SetVoiceName(int category, int voice, const QString& name)
{
    TMemApiLocker locker(m_memApi);
    return m_libraryHub && m_libraryHub->SetVoiceName(short(category), short(voice), name);
}

bool CSynthMemory::GetVoiceBulkReceiveName(int row, QString& name)
{
    TMemApiLocker locker(m_memApi);
    name.clear();
    CBulk* bulk = LibraryBulk();
    if (!bulk || row < 0 || row >= bulk->GetBulkReqCategorySize())
        return false;
    name = bulk->GetBulkReqCategoryName(row);
    return true;
}

bool CSynthMemory::GetVoiceBulkSendName(int row, QString& name)
{
    TMemApiLocker locker(m_memApi);
    name.clear();
    CBulk* bulk = LibraryBulk();
    if (!bulk || row < 0 || row >= bulk->GetBulkOutCategorySize())
        return false;
    name = bulk->GetBulkOutCategoryName(row);
    return true;
}
