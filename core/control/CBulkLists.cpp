/*
 * Builds the lists of the bulk engine from the sections of a description file and answers lookups
 * in them. MakeList empties everything and runs the readers in a fixed order, because some check
 * or size their rows against lists read earlier. The readers follow one pattern: a CIniFileJob
 * finds a section and a key, the row is split into tokens, and the message type decides how many
 * address bytes each address field has. Afterwards the getters hand out rows by checked index, and
 * MatchRow turns an address into a category and a number. Pointers to rows hold only until the
 * next MakeList.
 */
#include "core/control/CBulkLists.h"

#include "core/description/CIniFileJob.h"
#include "core/description/CMem.h"
#include "core/description/CMidiFormat.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <new>
#include <utility>

namespace {

// The request address of the bulk engine holds this many bytes.
constexpr int kMaxAdrsLen = 128;

// Numbered rows have the keys "0", "1" and so on. The result is a temporary: key(i).constData()
// holds only to the end of the full expression, which is enough for passing it to a call but not
// for storing it.
QByteArray key(int i)
{
    return QByteArray::number(i);
}

int decimal(const char* text)
{
    // The base is fixed at 10, so "010" gives 10 and not 8; text that does not start with a number
    // gives 0.
    return static_cast<int>(strtol(text, nullptr, 10));
}

} // namespace

// Answers 1 when every reader succeeded. The helpers' results are also tested with ! and &&, so
// the failure value FileJobErr answers has to be 0. After a failure the lists read before the
// failing section stay filled, and the later ones are empty.
int CBulkLists::MakeList(const QString& path, const CMidiFormat* formats)
{
    // The templates are borrowed, not owned; the readers take each type's address length from
    // them.
    m_formats = formats;
    m_path = path;
    // Done before the check below, so that a call without templates also leaves no old rows
    // behind.
    DeleteList();
    if (!m_formats) {
        qCWarning(controlLog) << "bulk lists of" << path << "not read: no message templates";
        return CIniFileJob::FileJobErr();
    }
    // The order matters: bulk_out_list comes before bulk_out_item_list, which checks the item
    // indexes, and before multiple_bulk_control, which makes one slot for each bulk-out category.
    const std::pair<const char*, std::function<int()>> readers[] = {
        {"header", [this] { return ReadHeaderList("header", m_headers); }},
        {"hooter", [this] { return ReadHeaderList("hooter", m_footers); }},
        {"bulk_req_list", [this] { return ReadBulkReqList(); }},
        {"bulk_out_list", [this] { return ReadBulkOutList(); }},
        {"bulk_out_item_list", [this] { return ReadBulkOutItemList(); }},
        {"bulk_out_current_list", [this] { return ReadBulkOutCurrentList(); }},
        {"EditBuffSelPrmChngList", [this] { return ReadEditBuffSelList(); }},
        {"multiple_bulk_control", [this] { return ReadMultipleBulkList(); }},
        {"preset_bulk_req_list", [this] { return ReadPresetBulkReqList(); }},
    };
    for (const auto& [section, read] : readers) {
        if (read() != 1) {
            qCWarning(controlLog) << "bulk lists of" << path << "failed at" << section;
            return CIniFileJob::FileJobErr();
        }
    }
    return 1;
}

// A rebuild starts from nothing, so a build that stops at a reader keeps no
// list of the description read before.
void CBulkLists::DeleteList()
{
    m_headers.clear();
    m_footers.clear();
    m_reqs.clear();
    m_outs.clear();
    m_outItems.clear();
    m_currentItems.clear();
    m_editBuffSels.clear();
    m_multiHeaders.clear();
    m_multiFooters.clear();
    m_presetReqs.clear();
    // Puts the time-outs, wait times and preset values back to their defaults, so none is carried
    // over from the last description.
    m_held = BULKHELD();
    m_editBuffSelMode = 0;
    m_presetMode = false;
}

// Reads one address from the row being split. Its length comes from the message type and not from
// the text, so the type has to be read first. A length of 128 passes and 129 fails the row.
int CBulkLists::ReadAddress(CIniFileJob& job, int type, QByteArray& address)
{
    const int length = m_formats->GetAdrLen(type);
    if (length > kMaxAdrsLen) {
        qCWarning(controlLog) << "message type" << type << "has an address of" << length << "bytes, above"
                              << kMaxAdrsLen;
        return CIniFileJob::FileJobErr();
    }
    address = Get2ndHexBytes(job, length);
    return 1;
}

// The three addresses that follow a row's type: base (or match), first (or
// range-low) and last (or range-high).
int CBulkLists::ReadAddressRange(CIniFileJob& job, int type, QByteArray& base, QByteArray& first, QByteArray& last)
{
    // The && chain reads the three addresses in field order and stops at the first failure.
    return ReadAddress(job, type, base) && ReadAddress(job, type, first) && ReadAddress(job, type, last)
               ? 1
               : CIniFileJob::FileJobErr();
}

// A row of type, match, range-low and range-high addresses and number
// position, and in the header and footer lists also the category.
int CBulkLists::ReadHeaderRow(CIniFileJob& job, const char* name, bool withCategory, HEADERCTR& row)
{
    char buffer[kIniValueSize];
    if (!job.GetItem(name, buffer))
        return CIniFileJob::FileJobErr();
    // Starts splitting the buffer; the Get2nd calls carry on from there with no buffer of their
    // own. The reads must therefore stay in the order of the row's fields.
    row.type = static_cast<unsigned char>(job.Get1stNumToken(buffer, kIniFieldDelimiters));
    if (!ReadAddressRange(job, row.type, row.match, row.rangeLow, row.rangeHigh))
        return CIniFileJob::FileJobErr();
    const int numberPos = job.Get2ndNumToken();
    row.numberPos = static_cast<unsigned char>(numberPos);
    if (withCategory)
        row.category = static_cast<unsigned char>(job.Get2ndNumToken());
    // The voice number is written at this position of the address.
    if (row.numberPos >= row.match.size()) {
        qCWarning(controlLog) << "row" << name << "puts its number at" << numberPos << "outside its" << row.match.size()
                              << "address bytes";
        return CIniFileJob::FileJobErr();
    }
    return 1;
}

int CBulkLists::ReadHeaderList(const char* section, std::vector<HEADERCTR>& list)
{
    CIniFileJob job(m_path);
    int size = 0;
    // The size is required, but 0 is valid and gives an empty list. Otherwise the keys "0" to size
    // - 1 must all be there, and one bad row fails the whole list.
    if (!job.GetSection(section) || !job.GetItem("size", size))
        return CIniFileJob::FileJobErr();
    for (int i = 0; i < size; ++i) {
        HEADERCTR row;
        if (!ReadHeaderRow(job, key(i).constData(), true, row))
            return CIniFileJob::FileJobErr();
        list.push_back(row);
    }
    return 1;
}

// Shared by the normal and the preset request list, which differ in the section and in where the
// two times are stored. Rows are appended to the list as they are read, so after a failure the
// earlier ones are still in it.
int CBulkLists::ReadReqList(CIniFileJob& job, const char* section, int& timeOut, int& waitTime,
                            std::vector<BULKREQ>& list)
{
    QList<QByteArray> rows;
    // The row names are collected before the loop, because each of them is a section of its own
    // and the loop moves the job there.
    if (!job.GetSection(section) || !job.GetItem("time_out", timeOut) || !job.GetItem("ReqWaitTime", waitTime)
        || !job.GetListNames(section, nullptr, rows))
        return CIniFileJob::FileJobErr();
    char buffer[kIniValueSize];
    for (const QByteArray& row : rows) {
        BULKREQ req;
        if (!job.GetSection(row.constData()) || !job.GetItem("name", buffer))
            return CIniFileJob::FileJobErr();
        job.Get1stStrToken(buffer, kIniFieldDelimiters, req.name);
        if (!job.GetItem("size", buffer))
            return CIniFileJob::FileJobErr();
        // A size of 2 makes the loop read the keys "0" and "1" of this section.
        req.itemCount = static_cast<short>(job.Get1stNumToken(buffer, kIniFieldDelimiters));
        for (int i = 0; i < req.itemCount; ++i) {
            BULKREQ_ITEM item;
            if (!job.GetItem(key(i).constData(), buffer))
                return CIniFileJob::FileJobErr();
            item.type = static_cast<short>(job.Get1stNumToken(buffer, kIniFieldDelimiters));
            if (!ReadAddressRange(job, item.type, item.base, item.first, item.last))
                return CIniFileJob::FileJobErr();
            // The last field is a flag; any number other than 0 sets it.
            item.header = job.Get2ndNumToken() != 0;
            req.items.push_back(item);
        }
        list.push_back(req);
    }
    return 1;
}

int CBulkLists::ReadBulkReqList()
{
    CIniFileJob job(m_path);
    return ReadReqList(job, "bulk_req_list", m_held.reqTimeOut, m_held.reqWaitTime, m_reqs);
}

int CBulkLists::ReadBulkOutList()
{
    CIniFileJob job(m_path);
    int size = 0;
    if (!job.GetSection("bulk_out_list") || !job.GetItem("size", size))
        return CIniFileJob::FileJobErr();
    char buffer[kIniValueSize];
    for (int i = 0; i < size; ++i) {
        if (!job.GetItem(key(i).constData(), buffer))
            return CIniFileJob::FileJobErr();
        BULKOUT out;
        // One row holds the name, the item count and then that many item indexes. A count of 3
        // thus takes three more numbers from the same row.
        job.Get1stStrToken(buffer, kIniFieldDelimiters, out.name);
        out.itemCount = static_cast<short>(job.Get2ndNumToken());
        // The indexes are stored unchecked, because the items they point to are read later;
        // CheckBulkOutIndices tests them then.
        for (int k = 0; k < out.itemCount; ++k)
            out.items.push_back(job.Get2ndNumToken());
        m_outs.push_back(out);
    }
    return 1;
}

// Reads the rows "0" to count - 1 into freshly made entries. The occurrence says which of several
// equal keys to take: 0 asks for the first "0" of the section, 1 for the second. This lets one
// section hold both address rows and parameter changes.
int CBulkLists::ReadAdrsRows(CIniFileJob& job, int count, int occurrence, std::vector<BULKADRSINFO>& rows)
{
    // Sizes the vector first, so the loop can fill rows by index; a negative count fails here.
    if (!NewBULKADRSINFO(rows, static_cast<short>(count)))
        return CIniFileJob::FileJobErr();
    char buffer[kIniValueSize];
    for (int i = 0; i < count; ++i) {
        BULKADRSINFO& row = rows[size_t(i)];
        if (!job.GetItem(key(i).constData(), buffer, occurrence))
            return CIniFileJob::FileJobErr();
        row.type = static_cast<short>(job.Get1stNumToken(buffer, kIniFieldDelimiters));
        if (!ReadAddressRange(job, row.type, row.base, row.first, row.last))
            return CIniFileJob::FileJobErr();
    }
    return 1;
}

// A header or footer row of a bulk-out item: type and three addresses.
int CBulkLists::ReadFrame(CIniFileJob& job, const char* key, short& type, QByteArray& match, QByteArray& rangeLow,
                          QByteArray& rangeHigh)
{
    // The parameter named key hides the helper function of that name inside this method.
    char buffer[kIniValueSize];
    if (!job.GetItem(key, buffer))
        return CIniFileJob::FileJobErr();
    type = static_cast<short>(job.Get1stNumToken(buffer, kIniFieldDelimiters));
    return ReadAddressRange(job, type, match, rangeLow, rangeHigh);
}

// Reads a section of either item list. Both frames, blkSize and size are required. LibCateNo is
// read only when withCategory is set; the current-voice items keep the default category.
int CBulkLists::ReadOutItem(CIniFileJob& job, const QByteArray& section, bool withCategory, BULKOUTITEM& item)
{
    char buffer[kIniValueSize];
    if (!job.GetSection(section.constData())
        || !ReadFrame(job, "header", item.headerType, item.headerMatch, item.headerRangeLow, item.headerRangeHigh)
        || !ReadFrame(job, "hooter", item.footerType, item.footerMatch, item.footerRangeLow, item.footerRangeHigh))
        return CIniFileJob::FileJobErr();
    if (!job.GetItem("blkSize", buffer))
        return CIniFileJob::FileJobErr();
    item.blkSize = static_cast<short>(job.Get1stNumToken(buffer, kIniFieldDelimiters));
    if (withCategory) {
        if (!job.GetItem("LibCateNo", buffer))
            return CIniFileJob::FileJobErr();
        item.libCategory = static_cast<short>(job.Get1stNumToken(buffer, kIniFieldDelimiters));
    }
    // The key is optional: the result of the read is not checked, and 1 is set beforehand for a
    // section without it.
    int send = 1;
    job.GetItem("BulkControlSend", send);
    item.sendControl = send != 0;
    if (!job.GetItem("size", buffer))
        return CIniFileJob::FileJobErr();
    item.adrsCount = static_cast<short>(job.Get1stNumToken(buffer, kIniFieldDelimiters));
    return ReadAdrsRows(job, item.adrsCount, 0, item.adrs);
}

int CBulkLists::ReadBulkOutItemList()
{
    CIniFileJob job(m_path);
    QList<QByteArray> sections;
    if (!job.GetListNames("bulk_out_item_list", nullptr, sections))
        return CIniFileJob::FileJobErr();
    for (const QByteArray& section : sections) {
        BULKOUTITEM item;
        if (!ReadOutItem(job, section, true, item))
            return CIniFileJob::FileJobErr();
        // The position in this vector is the index that the bulk-out rows use, so the order of the
        // sections must be kept.
        m_outItems.push_back(item);
    }
    // The first moment at which both the categories and the items are there to be compared.
    return CheckBulkOutIndices();
}

// The sender reaches an item by its index; one past the list must fail here.
int CBulkLists::CheckBulkOutIndices()
{
    for (const BULKOUT& out : m_outs) {
        for (int index : out.items) {
            // With 5 items the indexes 0 to 4 pass; 5 or -1 fails the whole build. The sign is
            // tested first, because -1 cast to size_t would be a huge number.
            if (index < 0 || size_t(index) >= m_outItems.size()) {
                qCWarning(controlLog) << "bulk-out category" << out.name << "names item" << index << "of"
                                      << m_outItems.size();
                return CIniFileJob::FileJobErr();
            }
        }
    }
    return 1;
}

int CBulkLists::ReadBulkOutCurrentList()
{
    CIniFileJob job(m_path);
    QList<QByteArray> sections;
    if (!job.GetListNames("bulk_out_current_list", nullptr, sections))
        return CIniFileJob::FileJobErr();
    char buffer[kIniValueSize];
    for (const QByteArray& section : sections) {
        BULKOUTITEM item;
        if (!ReadOutItem(job, section, false, item))
            return CIniFileJob::FileJobErr();
        // The parameter changes are the second run of the numbered keys.
        if (job.GetItem("ParameterChangeSize", buffer)) {
            item.prmChngCount = static_cast<short>(job.Get1stNumToken(buffer, kIniFieldDelimiters));
            if (!ReadAdrsRows(job, item.prmChngCount, 1, item.prmChng))
                return CIniFileJob::FileJobErr();
        }
        m_currentItems.push_back(item);
    }
    return CheckCategoryTemplates();
}

// The sender reaches a voice category's current-voice item by the category's
// template number, so every category must name a row of the list.
int CBulkLists::CheckCategoryTemplates()
{
    CIniFileJob job(m_path);
    QList<QByteArray> categories;
    // A description without voice categories has nothing to check and passes.
    if (!job.GetListNames("voice_memory_category", nullptr, categories))
        return 1;
    for (const QByteArray& category : categories) {
        int templateNo = 0;
        // Categories without a section or a template number are skipped and do not fail the build.
        if (!job.GetSection(category.constData()) || !job.GetItem("template", templateNo))
            continue;
        // Cut to one byte before the comparison, so -1 is tested as 255. With 3 current-voice
        // items the templates 0 to 2 pass and 3 fails.
        const size_t row = static_cast<unsigned char>(templateNo);
        if (row >= m_currentItems.size()) {
            qCWarning(controlLog) << "voice category" << category << "has template" << row
                                  << "beyond the current-voice items" << m_currentItems.size();
            return CIniFileJob::FileJobErr();
        }
    }
    return 1;
}

int CBulkLists::ReadEditBuffSelList()
{
    CIniFileJob job(m_path);
    QList<QByteArray> sections;
    if (!job.GetListNames("EditBuffSelPrmChngList", nullptr, sections))
        return CIniFileJob::FileJobErr();
    // A missing mode is no error: the result is not checked, and DeleteList has already set the
    // mode to 0.
    job.GetItem("mode", m_editBuffSelMode);
    for (const QByteArray& section : sections) {
        EDITBUFFSEL sel;
        int size = 0;
        // Both values are required in each section; a size of 0 is accepted and gives an entry
        // without parameter changes.
        if (!job.GetSection(section.constData()) || !job.GetItem("waitTime", sel.waitTime)
            || !job.GetItem("size", size))
            return CIniFileJob::FileJobErr();
        for (int i = 0; i < size; ++i) {
            EDITBUFFSEL_DATA data;
            if (!ReadEditBuffSelRow(job, key(i).constData(), data))
                return CIniFileJob::FileJobErr();
            sel.items.push_back(data);
        }
        m_editBuffSels.push_back(sel);
    }
    return 1;
}

// One parameter change: type, address, data length, data and assign rule.
int CBulkLists::ReadEditBuffSelRow(CIniFileJob& job, const char* name, EDITBUFFSEL_DATA& data)
{
    char buffer[kIniValueSize];
    if (!job.GetItem(name, buffer))
        return CIniFileJob::FileJobErr();
    data.type = static_cast<short>(job.Get1stNumToken(buffer, kIniFieldDelimiters));
    // A parameter change without an address could not say what it changes, so a type with address
    // length 0 fails the list.
    if (m_formats->GetAdrLen(data.type) == 0) {
        qCWarning(controlLog) << "edit-buffer select row" << name << "has type" << data.type << "without address";
        return CIniFileJob::FileJobErr();
    }
    if (!ReadAddress(job, data.type, data.address))
        return CIniFileJob::FileJobErr();
    // The length must be read before the data, because it says how many bytes to take from the
    // row.
    data.dataLen = static_cast<unsigned char>(job.Get2ndNumToken());
    data.data = Get2ndHexBytes(job, data.dataLen);
    char field[kIniValueSize];
    job.Get2ndStrToken(field);
    // An empty last field means that there is no rule and is kept as -1, which stays distinct from
    // a written "0".
    data.assignRule = field[0] ? static_cast<short>(decimal(field)) : -1;
    return 1;
}

// Answers 1 whenever the description opens: a category without a row has no
// multiple-bulk frame, and a row that fails its checks is dropped.
int CBulkLists::ReadMultipleBulkList()
{
    // Sized before anything can return, so both lists have one entry for each bulk-out category
    // even when the description holds no frames.
    m_multiHeaders.assign(m_outs.size(), HEADERCTR());
    m_multiFooters.assign(m_outs.size(), HEADERCTR());
    CIniFileJob job(m_path);
    if (!job.Opened())
        return CIniFileJob::FileJobErr();
    if (!job.GetSection("multiple_bulk_control") || !job.GetItem("WaitTime", m_held.multipleBulkWaitTime))
        return 1;
    for (size_t i = 0; i < m_outs.size(); ++i) {
        // Category 0 uses the keys "header0" and "footer0", category 1 "header1" and "footer1".
        // The category is the index itself, so these rows have no category field.
        const std::pair<QByteArray, HEADERCTR*> frames[] = {{"header" + key(int(i)), &m_multiHeaders[i]},
                                                            {"footer" + key(int(i)), &m_multiFooters[i]}};
        for (const auto& [name, frame] : frames) {
            if (!ReadHeaderRow(job, name.constData(), false, *frame))
                *frame = HEADERCTR();
        }
    }
    return 1;
}

// Answers 1 whenever the description opens; a list it cannot read whole
// stays empty.
int CBulkLists::ReadPresetBulkReqList()
{
    CIniFileJob job(m_path);
    if (!job.Opened())
        return CIniFileJob::FileJobErr();
    int mode = 0;
    if (job.GetSection("common_info"))
        job.GetItem("preset_mode", mode);
    // Set before the preset file is looked for, so the mode stays on even when the file or the
    // request list turns out to be missing.
    m_presetMode = mode != 0;
    if (!m_presetMode)
        return 1;
    char buffer[kIniValueSize];
    if (!job.GetSection("preset_info") || !job.GetItem("preset_file", buffer)) {
        qCWarning(controlLog) << "preset mode without a preset file in" << m_path;
        return 1;
    }
    job.Get1stStrToken(buffer, kIniFieldDelimiters, m_held.presetFile);
    // Read while the job is still in preset_info; ReadReqList moves it to other sections.
    job.GetItem("explanation_no", m_held.explanationNo);
    if (!ReadReqList(job, "preset_bulk_req_list", m_held.presetTimeOut, m_held.presetWaitTime, m_presetReqs)) {
        qCWarning(controlLog) << "preset request list of" << m_path << "not read";
        // Drops the rows read before the failure, so that no partial list is used.
        m_presetReqs.clear();
    }
    return 1;
}

int CBulkLists::GetBulkReqCategorySize() const
{
    return int(m_reqs.size());
}

QString CBulkLists::GetBulkReqCategoryName(int row) const
{
    // A row outside the list gives an empty name, so callers need no check of their own.
    return row >= 0 && size_t(row) < m_reqs.size() ? m_reqs[size_t(row)].name : QString();
}

int CBulkLists::GetBulkOutCategorySize() const
{
    return int(m_outs.size());
}

QString CBulkLists::GetBulkOutCategoryName(int row) const
{
    return row >= 0 && size_t(row) < m_outs.size() ? m_outs[size_t(row)].name : QString();
}

// Goes through two lists: the category's position gives an index, and the index gives the item. If
// category 1 holds the indexes 4 and 7, position 1 leads to m_outItems[7]. Any step outside its
// list gives null.
const BULKOUTITEM* CBulkLists::GetBulkOutItemInfo(short category, short position) const
{
    if (category < 0 || size_t(category) >= m_outs.size())
        return nullptr;
    const std::vector<int>& items = m_outs[size_t(category)].items;
    if (position < 0 || size_t(position) >= items.size())
        return nullptr;
    const int index = items[size_t(position)];
    return index >= 0 && size_t(index) < m_outItems.size() ? &m_outItems[size_t(index)] : nullptr;
}

short CBulkLists::GetBulkOutItemNum(short category) const
{
    return category >= 0 && size_t(category) < m_outs.size() ? m_outs[size_t(category)].itemCount : 0;
}

const BULKOUTITEM* CBulkLists::GetBulkOutEditBuffItemInfo(short index) const
{
    // The index is the template number of a voice category, as checked by CheckCategoryTemplates.
    return index >= 0 && size_t(index) < m_currentItems.size() ? &m_currentItems[size_t(index)] : nullptr;
}

bool CBulkLists::IsBulkStrageHeader(int category) const
{
    // An empty match address marks a category without a frame: ReadHeaderRow accepts no row
    // without address bytes, and a category outside the list gets a default row.
    return !GetBulkStrageHeaderInfo(category).match.isEmpty();
}

bool CBulkLists::IsBulkStrageFooter(int category) const
{
    return !GetBulkStrageFooterInfo(category).match.isEmpty();
}

HEADERCTR CBulkLists::GetBulkStrageHeaderInfo(int category) const
{
    // Answers a copy, so the caller's row stays as it is when the lists are rebuilt.
    return category >= 0 && size_t(category) < m_multiHeaders.size() ? m_multiHeaders[size_t(category)] : HEADERCTR();
}

HEADERCTR CBulkLists::GetBulkStrageFooterInfo(int category) const
{
    return category >= 0 && size_t(category) < m_multiFooters.size() ? m_multiFooters[size_t(category)] : HEADERCTR();
}

// Replaces the contents of the vector with count default rows. Answers 1 on success, also for a
// count of 0, and 0 for a negative count or when memory runs out.
int CBulkLists::NewBULKADRSINFO(std::vector<BULKADRSINFO>& out, short count) const
{
    // Must be tested before the cast: as size_t a negative count is huge, and assign would throw
    // length_error, which the handler below does not catch.
    if (count < 0)
        return 0;
    try {
        out.assign(size_t(count), BULKADRSINFO());
    } catch (const std::bad_alloc&) {
        return 0;
    }
    return 1;
}

const std::vector<HEADERCTR>& CBulkLists::GetHeaderList() const
{
    return m_headers;
}

const std::vector<HEADERCTR>& CBulkLists::GetFooterList() const
{
    return m_footers;
}

const std::vector<BULKREQ>& CBulkLists::GetBulkReqList() const
{
    return m_reqs;
}

const std::vector<BULKREQ>& CBulkLists::GetPresetBulkReqList() const
{
    return m_presetReqs;
}

const std::vector<EDITBUFFSEL>& CBulkLists::GetEditBuffSelList() const
{
    return m_editBuffSels;
}

int CBulkLists::GetEditBuffSelMode() const
{
    return m_editBuffSelMode;
}

bool CBulkLists::IsPresetMode() const
{
    return m_presetMode;
}

const BULKHELD& CBulkLists::GetHeldValues() const
{
    return m_held;
}

// Counts the addresses a request covers. Each address byte runs over its own range, so the range
// sizes are multiplied: first 00 00 and last 01 7F give 2 * 128 = 256. The products of the items
// are then added up.
int CBulkLists::TotalOf(const BULKREQ& req)
{
    int total = 0;
    for (const BULKREQ_ITEM& item : req.items) {
        int product = 1;
        // The bytes go through uchar because char may be signed, which would make 80 and above
        // negative. A byte whose last value lies below its first gives 0 and with it 0 for the
        // whole item.
        for (qsizetype i = 0; i < std::min(item.first.size(), item.last.size()); ++i)
            product *= std::max(0, int(uchar(item.last[i])) - int(uchar(item.first[i])) + 1);
        total += product;
    }
    return total;
}

int CBulkLists::GetBulkReqTotalNum(short row) const
{
    return row >= 0 && size_t(row) < m_reqs.size() ? TotalOf(m_reqs[size_t(row)]) : 0;
}

int CBulkLists::GetPresetVoiceBulkReqTotalNum(short row) const
{
    return row >= 0 && size_t(row) < m_presetReqs.size() ? TotalOf(m_presetReqs[size_t(row)]) : 0;
}

// Finds the category through the first item of the first request: its start address is built and
// looked up in the header list. The multi setup therefore has to be the first request of the
// description.
int CBulkLists::GetMultiCategory() const
{
    if (m_reqs.empty() || m_reqs.front().items.empty())
        return -1;
    const BULKREQ_ITEM& item = m_reqs.front().items.front();
    QByteArray address = item.base;
    // Puts the start of the range into the base address: base 08 00 00 with first 00 01 00 gives
    // 08 01 00. Bytes beyond the shorter of the two keep their base value.
    for (qsizetype i = 0; i < std::min(address.size(), item.first.size()); ++i)
        address[i] = char(address[i] | item.first[i]);
    int category = -1;
    int number = -1;
    // Taken after the loop, because writing to the copied QByteArray can move its data.
    const auto* bytes = reinterpret_cast<const unsigned char*>(address.constData());
    if (address.isEmpty() || !HeaderCtrl(bytes, int(address.size()), category, number))
        return -1;
    return category;
}

bool CBulkLists::HeaderCtrl(const unsigned char* address, int len, int& category, int& number) const
{
    return MatchRow(m_headers, address, len, category, number);
}

bool CBulkLists::FooterCtrl(const unsigned char* address, int len, int& category, int& number) const
{
    return MatchRow(m_footers, address, len, category, number);
}

// Answers the first row that fits, so the order of the rows decides when ranges overlap. Without a
// match the category and number are left untouched.
bool CBulkLists::MatchRow(const std::vector<HEADERCTR>& list, const unsigned char* address, int len, int& category,
                          int& number)
{
    for (const HEADERCTR& row : list) {
        // A row with fewer bytes than the address cannot be compared in full and is passed over.
        if (row.match.size() < len || row.rangeLow.size() < len || row.rangeHigh.size() < len)
            continue;
        bool match = true;
        for (int j = 0; j < len && match; ++j) {
            const uchar lo = uchar(row.rangeLow[j]);
            const uchar hi = uchar(row.rangeHigh[j]);
            // Where low and high are equal the byte is fixed and must equal the match byte;
            // elsewhere any value in the range fits and the match byte is ignored. With match 0E
            // 00, low 00 00 and high 00 7F, the address 0E 05 fits and 0F 05 does not.
            match = lo == hi ? address[j] == uchar(row.match[j]) : lo <= address[j] && address[j] <= hi;
        }
        if (match) {
            category = row.category;
            // The number counts from the low end of the range at the number position: low 20 and
            // address byte 25, both hexadecimal, give 5.
            number = uchar(address[row.numberPos] - uchar(row.rangeLow[row.numberPos]));
            return true;
        }
    }
    return false;
}
