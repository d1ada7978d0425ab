/*
 * Finds the part whose trigger lies at an address, and the parameters that go along with a bank's
 * voice, from tables built out of a description. MakeList checks the description and hands over to
 * ReadParamList, which reads the part addresses, then the banks, then one copy list for each
 * distinct name the banks mention. A lookup goes from the bank bytes to a list index in
 * GetCopyParamInfoIndex, and from that index and a part number to address pairs in
 * GetPrmCopyAddress. InitSet has to supply the templates first, since they give the address
 * length.
 */
#include "core/control/CCopyPrmInfo.h"

#include "core/description/CIniFileJob.h"
#include "core/description/CMem.h"
#include "core/description/CMidiFormat.h"

namespace {

// Each part gets its addresses made in advance; a count beyond this is no
// count of parts but a broken description.
constexpr int kMaxParts = 0x7FFF;

} // namespace

CCopyPrmInfo::CCopyPrmInfo() = default;

CCopyPrmInfo::~CCopyPrmInfo()
{
    DeleteList();
}

void CCopyPrmInfo::InitSet(CMidiFormat* formats, CPrmCtrl* ctrl)
{
    m_formats = formats;
    m_ctrl = ctrl;
}

int CCopyPrmInfo::MakeList(const QString& path)
{
    m_path = path;
    // A rebuild starts from nothing, the bank list included.
    DeleteList();
    m_banks.clear();
    m_triggerType = 0;
    // This job only tests that the description opens and has the section; ReadParamList opens its
    // own.
    CIniFileJob job(path);
    if (!job.Opened())
        return job.FileJobErr();
    if (!m_formats)
        qCWarning(controlLog) << "parameter copy descriptions of" << path << "not read: no message templates";
    else if (job.GetSection("PrmCopyInfo"))
        ReadParamList(path, QStringLiteral("PrmCopyInfo"));
    return 1;
}

// Once tables have begun to fill, a failure calls DeleteList, so that CheckTriggerAddres finds no
// part instead of working on half a description. The trigger type and the banks read so far stay.
void CCopyPrmInfo::ReadParamList(const QString& path, const QString& section)
{
    CIniFileJob job(path);
    const QByteArray name = section.toLatin1();
    int count = 0;
    char buffer[kIniValueSize];
    if (!job.GetSection(name.constData()) || !job.GetItem("repeat_cnt", count)
        || !job.GetItem("repeat_address", buffer)) {
        qCWarning(controlLog) << section << "of" << path << "has no part count or step; no trigger is known";
        return;
    }
    // The row gives the type first and the step second. The type decides how long the step is, and
    // no other row may be tokenized before the step is taken below.
    m_triggerType = job.Get1stNumToken(buffer, kIniFieldDelimiters);
    const int length = m_formats->GetAdrLen(m_triggerType);
    // Checked before the address tables are built, as each of the three gets count entries. Zero
    // passes and leaves them empty.
    if (count < 0 || count > kMaxParts) {
        qCWarning(controlLog) << "repeat_cnt" << count << "of" << path << "is no count of parts";
        return;
    }
    const QByteArray step = Get2ndHexBytes(job, length);
    QList<QString> names;
    // Both read from the section selected above, so they have to finish before ReadCopyList moves
    // the job to another section.
    if (!ReadPartAddresses(job, length, count, step) || !ReadBanks(job, names)) {
        qCWarning(controlLog) << "part addresses or banks of" << path << "not read; no trigger is known";
        DeleteList();
        return;
    }
    for (const QString& list : names) {
        if (!ReadCopyList(job, list, length)) {
            qCWarning(controlLog) << "copy list" << list << "of" << path << "not read; no trigger is known";
            DeleteList();
            return;
        }
    }
}

int CCopyPrmInfo::ReadPartAddresses(CIniFileJob& job, int length, int count, const QByteArray& step)
{
    const std::pair<const char*, std::vector<QByteArray>*> lists[] = {
        {"BankMSB", &m_bankMSB}, {"BankLSB", &m_bankLSB}, {"Trigger", &m_triggers}};
    char buffer[kIniValueSize];
    char hex[kIniValueSize];
    for (const auto& [key, list] : lists) {
        if (!job.GetItem(key, buffer))
            return job.FileJobErr();
        // Called only to step past the row's leading number, whose value is dropped; the address
        // is the second field.
        job.Get1stNumToken(buffer, kIniFieldDelimiters);
        job.Get2ndStrToken(hex);
        SetAddress(length, hex, count, *list, step);
    }
    return 1;
}

int CCopyPrmInfo::ReadBanks(CIniFileJob& job, QList<QString>& names)
{
    int size = 0;
    if (!job.GetItem("bank_size", size))
        return job.FileJobErr();
    char buffer[kIniValueSize];
    for (int i = 0; i < size; ++i) {
        if (!job.GetItem(RowKey(i), buffer))
            return job.FileJobErr();
        BANK_INFO bank;
        bank.msb = static_cast<unsigned char>(job.Get1stHexToken(buffer, kIniFieldDelimiters));
        bank.lsb = static_cast<unsigned char>(job.Get2ndHexToken());
        bank.category = job.Get2ndNumToken();
        job.Get2ndStrToken(bank.name);
        m_banks.push_back(bank);
        // Banks may share a copy list, so each name is kept once, in order of first mention. Banks
        // naming A, B, A lead to list A at index 0 and B at index 1.
        if (!names.contains(bank.name))
            names.append(bank.name);
    }
    return 1;
}

int CCopyPrmInfo::ReadCopyList(CIniFileJob& job, const QString& name, int length)
{
    const QByteArray section = "Info" + name.toLatin1();
    char buffer[kIniValueSize];
    int size = 0;
    if (!job.GetSection(section.constData()) || !job.GetItem("repeat_address", buffer))
        return job.FileJobErr();
    COPY_PRM_DATA list;
    list.name = name;
    char hex[kIniValueSize];
    job.Get1stStrToken(buffer, kIniFieldDelimiters, hex);
    list.srcStep = HexBytes(hex, length);
    list.dstStep = Get2ndHexBytes(job, length);
    if (!job.GetItem("copy_param_size", size))
        return job.FileJobErr();
    for (int i = 0; i < size; ++i) {
        if (!job.GetItem(RowKey(i), buffer))
            return job.FileJobErr();
        PRM_ADDRESS src;
        PRM_ADDRESS dst;
        src.type = job.Get1stNumToken(buffer, kIniFieldDelimiters);
        src.address = Get2ndHexBytes(job, length);
        dst.type = job.Get2ndNumToken();
        dst.address = Get2ndHexBytes(job, length);
        list.src.push_back(src);
        list.dst.push_back(dst);
    }
    // Appended only after all rows have been read, and each row adds to both sides, so src and dst
    // of a stored list have the same length.
    m_copyLists.push_back(list);
    return 1;
}

void CCopyPrmInfo::SetAddress(int length, const char* hex, int count, std::vector<QByteArray>& list,
                              const QByteArray& step)
{
    list.clear();
    QByteArray address = HexBytes(hex, length);
    // Entry k is the start address plus k steps: start 10 00 00, step 00 01 00 and count 3 give 10
    // 00 00, 10 01 00 and 10 02 00.
    for (int k = 0; k < count; ++k) {
        list.push_back(address);
        AddAddress(length, address, step);
    }
}

void CCopyPrmInfo::AddAddress(int length, QByteArray& address, const QByteArray& step)
{
    int carry = 0;
    // Runs from the last byte to the first so that the carry moves up: 00 FF plus 00 01 gives 01
    // 00. The shortest of length, address and step bounds the loop, and an empty step leaves the
    // address as it is. The casts keep bytes from 80 up from counting as negative.
    for (int i = qMin<qsizetype>(length, qMin(address.size(), step.size())) - 1; i >= 0; --i) {
        const int sum = static_cast<unsigned char>(address[i]) + static_cast<unsigned char>(step[i]) + carry;
        address[i] = static_cast<char>(sum & 0xFF);
        carry = sum >> 8;
    }
}

void CCopyPrmInfo::DeleteList()
{
    m_bankMSB.clear();
    m_bankLSB.clear();
    m_triggers.clear();
    m_copyLists.clear();
}

int CCopyPrmInfo::CheckTriggerAddres(short type, const unsigned char* address, int length) const
{
    // The same address bytes under another message type are not a trigger.
    if (type != m_triggerType || !address || length < 0)
        return -1;
    for (size_t k = 0; k < m_triggers.size(); ++k) {
        const QByteArray& trigger = m_triggers[k];
        // The first match wins, so parts that share an address are reported as the lowest of them.
        if (SameBytes(trigger, address, length))
            return int(k);
    }
    return -1;
}

QByteArray CCopyPrmInfo::GetBankMSB(int k) const
{
    return k >= 0 && size_t(k) < m_bankMSB.size() ? m_bankMSB[size_t(k)] : QByteArray();
}

QByteArray CCopyPrmInfo::GetBankLSB(int k) const
{
    return k >= 0 && size_t(k) < m_bankLSB.size() ? m_bankLSB[size_t(k)] : QByteArray();
}

int CCopyPrmInfo::GetCategoryNo(unsigned char msb, unsigned char lsb) const
{
    for (const BANK_INFO& bank : m_banks) {
        if (bank.msb == msb && bank.lsb == lsb)
            return bank.category;
    }
    return -1;
}

int CCopyPrmInfo::GetCopyParamInfoIndex(unsigned char msb, unsigned char lsb) const
{
    for (const BANK_INFO& bank : m_banks) {
        if (bank.msb != msb || bank.lsb != lsb)
            continue;
        // A matching bank whose list is not found does not end the search; a later bank row with
        // the same bytes may still name a stored list.
        for (size_t i = 0; i < m_copyLists.size(); ++i) {
            if (m_copyLists[i].name == bank.name)
                return int(i);
        }
    }
    return -1;
}

int CCopyPrmInfo::GetPrmCopyAddress(int list, int part, int length, std::vector<PRM_ADDRESS>& src,
                                    std::vector<PRM_ADDRESS>& dst) const
{
    if (list < 0 || size_t(list) >= m_copyLists.size())
        return 0;
    const COPY_PRM_DATA& copy = m_copyLists[size_t(list)];
    // Takes the entry by value, so the stored list keeps the addresses of part 0. The step is
    // added part times: part 3 gets three steps, part 0 none.
    const auto stepped = [length, part](PRM_ADDRESS entry, const QByteArray& step) {
        for (int k = 0; k < part; ++k)
            AddAddress(length, entry.address, step);
        return entry;
    };
    for (size_t i = 0; i < copy.src.size(); ++i) {
        src.push_back(stepped(copy.src[i], copy.srcStep));
        dst.push_back(stepped(copy.dst[i], copy.dstStep));
    }
    return 1;
}

int CCopyPrmInfo::GetTriggerType() const
{
    return m_triggerType;
}

// The reference is to the live table, which MakeList and DeleteList empty.
const std::vector<QByteArray>& CCopyPrmInfo::GetTriggerList() const
{
    return m_triggers;
}

const std::vector<BANK_INFO>& CCopyPrmInfo::GetBankList() const
{
    return m_banks;
}

int CCopyPrmInfo::GetCopyListCount() const
{
    return int(m_copyLists.size());
}
