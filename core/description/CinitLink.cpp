/*
 * Reads the link tables from a description file and, for a source parameter's new value, answers
 * which targets it redefines and how. MakeList fills links, target tables, data tables and value
 * maps in that order. GetLink then goes from a link number to a target table and a value map, uses
 * the value's hex text as the key in that map, and takes the entry found as the number of a data
 * table. The tables refer to each other by position, so each lookup checks its position before
 * use.
 */
#include "core/description/CinitLink.h"

#include "core/description/CEditorBlk.h"
#include "core/description/CIniFileJob.h"
#include "core/description/CMem.h"
#include "core/description/CMidiFormat.h"

#include <algorithm>
#include <cstring>

namespace {

// A value map's key: two upper-case hex digits per byte, most significant first.
QString keyText(const unsigned char* bytes, int count)
{
    // The bytes 01 7F become "017F". Keys are compared as exact text, so a map key held in lower
    // case would never be found.
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(bytes), count).toHex().toUpper());
}

} // namespace

CinitLink::CinitLink() = default;

CinitLink::~CinitLink()
{
    DeleteLinkList();
    DeleteInitAdrsList();
    DeleteInitDataList();
    DeleteInitDataMapList();
}

int CinitLink::MakeList(const QString& path, CMidiFormat* formats)
{
    m_path = path;
    m_formats = formats;
    // The formats must be stored before this line, because the target reader takes its address
    // lengths from them. The chain stops at the first reader that fails, and the tables after it
    // keep their previous contents.
    return MakeLinkList(path) && MakeInitAdrsList(path) && MakeInitDataList(path) && MakeInitDataMapList(path) ? 1 : 0;
}

// Each reader empties its table first, so a rebuild for a new document reads
// what a fresh object would.
int CinitLink::MakeLinkList(const QString& path)
{
    DeleteLinkList();
    CIniFileJob job(path);
    return job.Run("CinitLink::MakeLinkList", [&] { return ReadLinks(job); });
}

int CinitLink::MakeInitAdrsList(const QString& path)
{
    DeleteInitAdrsList();
    CIniFileJob job(path);
    // Without formats no address length is known, so the callback gives false before it reads a
    // row.
    return job.Run("CinitLink::MakeInitAdrsList", [&] { return m_formats && ReadTargets(job); });
}

int CinitLink::MakeInitDataList(const QString& path)
{
    DeleteInitDataList();
    CIniFileJob job(path);
    return job.Run("CinitLink::MakeInitDataList", [&] { return ReadDataTables(job); });
}

int CinitLink::MakeInitDataMapList(const QString& path)
{
    DeleteInitDataMapList();
    CIniFileJob job(path);
    return job.Run("CinitLink::MakeInitDataMapList", [&] { return ReadMaps(job); });
}

int CinitLink::ReadLinks(CIniFileJob& job)
{
    int count = 0;
    if (!job.GetSection("InitLinkList") || !job.GetListSize("size", count))
        return job.FileJobErr();
    char buffer[kIniValueSize];
    for (int i = 0; i < count; ++i) {
        if (!job.GetItem(RowKey(i), buffer))
            return job.FileJobErr();
        INITLINK link;
        // The first token call names the buffer and the later ones continue in the same row, so
        // the calls must follow the order of the fields.
        link.targets = static_cast<short>(job.Get1stNumToken(buffer, kIniFieldDelimiters));
        link.map = static_cast<short>(job.Get2ndNumToken());
        m_links.append(link);
    }
    return 1;
}

int CinitLink::ReadTargets(CIniFileJob& job)
{
    QList<QByteArray> sections;
    if (!job.GetListNames("Init adrs", nullptr, sections))
        return job.FileJobErr();
    for (const QByteArray& section : std::as_const(sections)) {
        if (!ReadTargetTable(job, section))
            return job.FileJobErr();
    }
    return 1;
}

int CinitLink::ReadTargetTable(CIniFileJob& job, const QByteArray& section)
{
    int count = 0;
    if (!job.GetSection(section.constData()) || !job.GetListSize("size", count))
        return 0;
    char buffer[kIniValueSize];
    char field[kIniValueSize];
    INITADRS table;
    for (int i = 0; i < count; ++i) {
        if (!job.GetItem(RowKey(i), buffer))
            return 0;
        INITADRS_DATA target;
        target.type = static_cast<short>(job.Get1stNumToken(buffer, kIniFieldDelimiters));
        const int adrLen = m_formats->GetAdrLen(target.type);
        // Base and mask are both cut to this length, so a type with length 0 refuses the whole
        // table.
        if (adrLen == 0)
            return 0;
        job.Get2ndStrToken(field);
        target.base = HexBytes(field, adrLen);
        job.Get2ndStrToken(field);
        target.mask = HexBytes(field, adrLen);
        table.append(target);
    }
    // Links name a table by its position here. A failed table therefore ends the reading, since
    // skipping it would shift the numbers of those behind it.
    m_targets.append(table);
    return 1;
}

int CinitLink::ReadDataTables(CIniFileJob& job)
{
    QList<QByteArray> sections;
    if (!job.GetListNames("Init data", nullptr, sections))
        return job.FileJobErr();
    for (const QByteArray& section : std::as_const(sections)) {
        if (!ReadDataTable(job, section))
            return job.FileJobErr();
    }
    return 1;
}

int CinitLink::ReadDataTable(CIniFileJob& job, const QByteArray& section)
{
    char buffer[kIniValueSize];
    int rows = 0;
    if (!job.GetSection(section.constData()) || !job.GetItem("prmSize", buffer))
        return 0;
    const int itemCount = job.Get1stNumToken(buffer, kIniFieldDelimiters);
    INITDATA data;
    data.send = job.Get2ndNumToken();
    if (!job.GetListSize("size", rows))
        return 0;
    int row = 0;
    // prmSize counts items while size counts rows, and an item takes one row per byte. With
    // prmSize 2 and size 3, a two-byte item uses rows 0 and 1 and a one-byte item row 2. If the
    // rows run out first, the table holds fewer items than prmSize.
    while (data.items.size() < itemCount && row < rows) {
        INITDATAITEM item;
        const int used = ReadDataItem(job, row, item);
        if (used == 0)
            return 0;
        data.items.append(item);
        row += used;
    }
    m_data.append(data);
    // Appended together with the table, so that one number finds both the data and its name.
    m_dataNames.append(section);
    return 1;
}

int CinitLink::ReadDataItem(CIniFileJob& job, int row, INITDATAITEM& item)
{
    char buffer[kIniValueSize];
    if (!job.GetItem(RowKey(row), buffer))
        return 0;
    item.size = static_cast<unsigned char>(job.Get1stHexToken(buffer, kIniFieldDelimiters));
    QByteArray* const areas[] = {&item.min, &item.max, &item.init};
    for (QByteArray* area : areas)
        *area = QByteArray(item.size, '\0');
    // Row k gives byte k of the minimum, maximum and initial value; a
    // missing further row leaves its bytes 0.
    for (QByteArray* area : areas) {
        // The token is taken even for size 0, because the styles and the name follow these three
        // fields in the row.
        const char first = static_cast<char>(job.Get2ndHexToken());
        if (item.size > 0)
            (*area)[0] = first;
    }
    item.asgnStyle = static_cast<short>(job.Get2ndNumToken());
    item.dispStyle = static_cast<short>(job.Get2ndNumToken());
    job.Get2ndStrToken(item.name);
    // The further rows reuse the buffer, so the styles and the name had to be read before. An item
    // of size 3 at row 4 takes bytes 1 and 2 from rows 5 and 6 and answers 3.
    for (int k = 1; k < item.size; ++k) {
        if (!job.GetItem(RowKey(row + k), buffer))
            continue;
        // The first field is read only to start the row; its value is dropped, and the next three
        // are minimum, maximum and initial value.
        job.Get1stHexToken(buffer, kIniFieldDelimiters);
        for (QByteArray* area : areas)
            (*area)[k] = static_cast<char>(job.Get2ndHexToken());
    }
    // An item of size 0 still occupies its own row, and an answer of 0 would mean that the first
    // row is missing.
    return std::max<int>(1, item.size);
}

int CinitLink::ReadMaps(CIniFileJob& job)
{
    QList<QByteArray> sections;
    if (!job.GetListNames("InitDataMapList", nullptr, sections))
        return job.FileJobErr();
    for (const QByteArray& section : std::as_const(sections)) {
        if (!ReadMap(job, section))
            return job.FileJobErr();
    }
    return 1;
}

int CinitLink::ReadMap(CIniFileJob& job, const QByteArray& section)
{
    int count = 0;
    if (!job.GetSection(section.constData()) || !job.GetListSize("size", count))
        return 0;
    char buffer[kIniValueSize];
    QMap<QString, short> map;
    for (int i = 0; i < count; ++i) {
        if (!job.GetItem(RowKey(i), buffer))
            return 0;
        QString key;
        job.Get1stStrToken(buffer, kIniFieldDelimiters, key);
        // When a key occurs twice, the later row replaces the earlier one.
        map.insert(key, static_cast<short>(job.Get2ndNumToken()));
    }
    m_maps.append(map);
    return 1;
}

bool CinitLink::GetLinkTargets(short link, INITADRS& targets) const
{
    return link >= 0 && link < m_links.size() && GetInitAdrs(m_links.at(link).targets, targets);
}

bool CinitLink::GetLink(CEditorBlk* blocks, short type, const unsigned char* address, const unsigned char* value,
                        unsigned char size, short link, INITADRS& targets, INITDATA& data) const
{
    // Targets may already be filled when a later step fails, so callers must go by the answer and
    // not by the list.
    if (!GetLinkTargets(link, targets))
        return false;
    const int map = m_links.at(link).map;
    short index = 0;
    if (!GetInitDataLinkNum(value, size, map, index)) {
        // The second key puts the byte stored just before the source in
        // front of the value, so a link can depend on that parameter too. A
        // source at the start of its block has no such byte.
        unsigned char before[256 + 1];
        if (!blocks || !blocks->GetData(type, address, before, -1))
            return false;
        // Only the byte in front remains of what was read. With 02 stored before a source whose
        // value is 05, the second key is "0205". A size of at most 255 makes this key at most 256
        // bytes, which fits the buffer.
        memcpy(before + 1, value, size);
        if (!FindKey(before, size + 1, map, index))
            return false;
    }
    // The index comes from the file and may name no data table, which also makes the link fail.
    return GetInitData(index, data);
}

bool CinitLink::GetInitAdrs(int n, INITADRS& targets) const
{
    if (n < 0 || n >= m_targets.size())
        return false;
    targets = m_targets.at(n);
    return true;
}

bool CinitLink::GetInitData(short n, INITDATA& data) const
{
    if (n < 0 || n >= m_data.size())
        return false;
    data = m_data.at(n);
    return true;
}

bool CinitLink::GetInitDataLinkNum(const unsigned char* bytes, unsigned char count, int map, short& index) const
{
    return FindKey(bytes, count, map, index);
}

bool CinitLink::FindKey(const unsigned char* bytes, int count, int map, short& index) const
{
    if (map < 0 || map >= m_maps.size())
        return false;
    const auto found = m_maps.at(map).constFind(keyText(bytes, count));
    if (found == m_maps.at(map).constEnd())
        return false;
    // Written only on a match, so a failed first key leaves the index as it was for the second
    // try.
    index = found.value();
    return true;
}

QList<short> CinitLink::GetLinkDataTables(short link) const
{
    QList<short> tables;
    if (link < 0 || link >= m_links.size())
        return tables;
    const int map = m_links.at(link).map;
    if (map < 0 || map >= m_maps.size())
        return tables;
    // The walk follows the sorted keys, not the rows of the file. Entries "00" to 2, "01" to 0 and
    // "02" to 2 give the list 2, 0.
    for (const short n : m_maps.at(map)) {
        if (!tables.contains(n))
            tables.append(n);
    }
    return tables;
}

QByteArray CinitLink::GetInitDataName(short n) const
{
    return n >= 0 && n < m_dataNames.size() ? m_dataNames.at(n) : QByteArray();
}

void CinitLink::DeleteLinkList()
{
    m_links.clear();
}

void CinitLink::DeleteInitAdrsList()
{
    m_targets.clear();
}

void CinitLink::DeleteInitDataList()
{
    // Both lists are emptied together, or names would no longer match their tables after a
    // rebuild.
    m_data.clear();
    m_dataNames.clear();
}

void CinitLink::DeleteInitDataMapList()
{
    m_maps.clear();
}
