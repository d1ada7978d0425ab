/*
 * Answers questions about bank and voice names by turning what the caller has, a part, a bank
 * select pair, a list index or a voice category, into a lookup elsewhere. Part queries go through
 * PartBank, which reads the part's bank select pair, and then to the voice bank list; category
 * queries go to the library hub's category table. Nothing is cached here, so a name follows the
 * current parameter values. The public methods hold a TMemApiLocker for their whole body, and name
 * results are emptied first so that a failed lookup leaves no old text behind.
 */
#include "core/control/CSynthMemoryBanks.h"

#include "core/control/CPrmCtrl.h"
#include "core/control/CSynthMemory.h"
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

// Only the reference is kept. This object is a member of CSynthMemory and is built while its owner
// is still under construction, so the owner must not be used here.
CSynthMemoryBanks::CSynthMemoryBanks(CSynthMemory& memory) : m_memory(memory)
{
}

// Takes no lock of its own, as its callers already hold one. On false msb and lsb are left
// untouched, and the callers chain the bank lookup with && so that it runs only on a pair that was
// really read.
bool CSynthMemoryBanks::PartBank(int part, int& msb, int& lsb)
{
    if (!m_memory.GetLibraryPrmCtrl())
        return false;
    msb = m_memory.GetIndParam(kPartBlock, static_cast<unsigned long>(part), kPartBankMSB);
    lsb = m_memory.GetIndParam(kPartBlock, static_cast<unsigned long>(part), kPartBankLSB);
    return true;
}

bool CSynthMemoryBanks::GetVoiceNameString(int part, int voice, QString& name)
{
    TMemApiLocker locker(m_memory.m_memApi);
    int msb = 0, lsb = 0;
    name.clear();
    return PartBank(part, msb, lsb) && m_memory.GetVoiceBanks().GetVoiceName(msb, lsb, voice, name);
}

// For callers that know the bank already, so no part is read; the library slot is still checked,
// as PartBank would do.
bool CSynthMemoryBanks::GetVoiceNameString(int voice, int msb, int lsb, QString& name)
{
    TMemApiLocker locker(m_memory.m_memApi);
    name.clear();
    return m_memory.GetLibraryPrmCtrl() && m_memory.GetVoiceBanks().GetVoiceName(msb, lsb, voice, name);
}

bool CSynthMemoryBanks::GetVoiceShortNameString(int part, int voice, QString& name)
{
    TMemApiLocker locker(m_memory.m_memApi);
    int msb = 0, lsb = 0;
    name.clear();
    return PartBank(part, msb, lsb) && m_memory.GetVoiceBanks().GetVoiceNameShort(msb, lsb, voice, name);
}

bool CSynthMemoryBanks::GetBankNameString(int part, QString& name)
{
    TMemApiLocker locker(m_memory.m_memApi);
    int msb = 0, lsb = 0, index = 0;
    name.clear();
    return PartBank(part, msb, lsb) && m_memory.GetVoiceBanks().GetBankNameID(msb, lsb, name, index);
}

bool CSynthMemoryBanks::GetBankTableID(int part, int& table)
{
    TMemApiLocker locker(m_memory.m_memApi);
    int msb = 0, lsb = 0;
    return PartBank(part, msb, lsb) && m_memory.GetVoiceBanks().GetBankTableID(msb, lsb, table);
}

bool CSynthMemoryBanks::GetShortBankName(int msb, int lsb, QString& name)
{
    TMemApiLocker locker(m_memory.m_memApi);
    int index = 0;
    name.clear();
    return m_memory.GetLibraryPrmCtrl() && m_memory.GetVoiceBanks().GetBankNameID(msb, lsb, name, index);
}

bool CSynthMemoryBanks::GetDisplayBankInfo(int index, QString& name, int& kind, int& msb, int& lsb, int& table)
{
    TMemApiLocker locker(m_memory.m_memApi);
    QString secondName, firstName;
    name.clear();
    if (!m_memory.GetLibraryPrmCtrl()
        || !m_memory.GetVoiceBanks().GetBankByID(index, kind, msb, lsb, secondName, firstName, &table))
        return false;
    // The bank list hands back two names, and the kind decides which one is shown: kind 0 takes
    // the second, any other kind the first.
    name = kind == kPresetBankKind ? secondName : firstName;
    return true;
}

bool CSynthMemoryBanks::GetBankName(int category, QString& name)
{
    TMemApiLocker locker(m_memory.m_memApi);
    CPrmCtrl* library = m_memory.GetLibraryPrmCtrl();
    name = QString();
    if (library && category >= 0 && category < library->GetLibCateNum())
        name = QString::fromLatin1(library->GetLibCateInfo(category).name);
    // True even when there is no library or the category is out of range; the name is then empty,
    // which is what a caller has to test for.
    return true;
}

bool CSynthMemoryBanks::IsBankEditable(int category)
{
    TMemApiLocker locker(m_memory.m_memApi);
    // VoiceCount is 0 without a model, so the test before && also protects the library pointer. A
    // category that holds no voices reads as not editable.
    return m_memory.VoiceCount(category) > 0 && m_memory.GetLibraryPrmCtrl()->GetLibCateInfo(category).edit != 0;
}

int CSynthMemoryBanks::GetBankType(int category)
{
    TMemApiLocker locker(m_memory.m_memApi);
    CPrmCtrl* library = m_memory.GetLibraryPrmCtrl();
    // -1 means no such category, and cannot be mistaken for a template number such as
    // kPluginTemplate.
    if (!library || category < 0 || category >= library->GetLibCateNum())
        return -1;
    return library->GetLibCateInfo(category).templateNo;
}

bool CSynthMemoryBanks::GetVoiceNameInBank(int category, int voice, QString& text)
{
    TMemApiLocker locker(m_memory.m_memApi);
    CPrmCtrl* library = m_memory.GetLibraryPrmCtrl();
    text.clear();
    // This also covers a missing library: the count is then 0, so even voice 0 fails (0 >= 0) and
    // the pointer is not used below.
    if (voice < 0 || voice >= m_memory.VoiceCount(category))
        return false;
    const int tpl = library->GetLibCateInfo(category).templateNo;
    // With "A", "B" and "C" as items 1, 2 and 0 the text becomes "A B C ", the closing blank
    // included.
    for (int item : kLongNameItems)
        text += library->GetLibItemName(tpl, category, item, voice) + QLatin1Char(' ');
    return true;
}

bool CSynthMemoryBanks::GetVoiceNameInBank(int category, int voice, QString& name, QString& categoryText)
{
    TMemApiLocker locker(m_memory.m_memApi);
    CPrmCtrl* library = m_memory.GetLibraryPrmCtrl();
    name.clear();
    categoryText.clear();
    if (voice < 0 || voice >= m_memory.VoiceCount(category))
        return false;
    const int tpl = library->GetLibCateInfo(category).templateNo;
    name = library->GetLibItemName(tpl, category, kNameItem, voice);
    categoryText = library->GetLibItemName(tpl, category, kCategoryItem, voice);
    return true;
}

bool CSynthMemoryBanks::SetVoiceName(int category, int voice, const QString& name)
{
    TMemApiLocker locker(m_memory.m_memApi);
    CPrmCtrl* library = m_memory.GetLibraryPrmCtrl();
    // No range check is made here; the hub's own answer is passed on.
    return library && library->SetVoiceName(short(category), short(voice), name);
}
