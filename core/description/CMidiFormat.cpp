/*
 * Loads the message types and message templates of a description into two vectors and answers
 * lookups by index with copies. MakeList opens one reader and runs the types before the templates,
 * and the first failing step ends the load. A type refers to its templates by their position in
 * the template list, and those positions are checked at lookup, not while loading.
 */
#include "core/description/CMidiFormat.h"

#include "core/description/CIniFileJob.h"
#include "core/description/CMem.h"

CMidiFormat::CMidiFormat() = default;

CMidiFormat::~CMidiFormat()
{
    DeleteList();
}

int CMidiFormat::MakeList(const QString& path)
{
    m_path = path;
    CIniFileJob job(path);
    return job.Run("CMidiFormat::MakeList", [&] { return job.Opened() && ReadTypes(job) && ReadTemplates(job); });
}

int CMidiFormat::ReadTypes(CIniFileJob& job)
{
    int count = 0;
    if (!job.GetSection("midi_format") || !job.GetListSize("size", count) || count < 0)
        return job.FileJobErr();
    // Sized before the rows are read, so when a row fails the list keeps its full length and the
    // rows after it stay zero.
    m_types.assign(size_t(count), MIDI_TYPE());
    char buffer[kIniValueSize];
    for (int i = 0; i < count; ++i) {
        if (!job.GetItem(RowKey(i), buffer))
            return job.FileJobErr();
        MIDI_TYPE& type = m_types[size_t(i)];
        // The first call takes the row and the later ones continue in it, so the order of these
        // four calls is the column order. The casts keep the low 8 bits.
        type.paramChange = static_cast<unsigned char>(job.Get1stNumToken(buffer, kIniFieldDelimiters));
        type.paramRequest = static_cast<unsigned char>(job.Get2ndNumToken());
        type.bulkRequest = static_cast<unsigned char>(job.Get2ndNumToken());
        type.bulkDump = static_cast<unsigned char>(job.Get2ndNumToken());
    }
    return 1;
}

int CMidiFormat::ReadTemplates(CIniFileJob& job)
{
    QList<QByteArray> sections;
    if (!job.GetListNames("midi_format_list", nullptr, sections))
        return job.FileJobErr();
    // Templates keep the order of the section list; the indices in m_types count in this order, so
    // reordering or skipping a section would redirect them.
    m_formats.assign(size_t(sections.size()), MIDI_FRMT());
    for (qsizetype k = 0; k < sections.size(); ++k) {
        if (!job.GetSection(sections[k].constData()) || !ReadTemplate(job, m_formats[size_t(k)]))
            return job.FileJobErr();
    }
    return 1;
}

int CMidiFormat::ReadTemplate(CIniFileJob& job, MIDI_FRMT& f)
{
    char buffer[kIniValueSize];
    int value = 0;
    if (!job.GetItem("midi_type", value))
        return job.FileJobErr();
    f.kind = static_cast<unsigned char>(value);
    if (!job.GetItem("midi_format", buffer))
        return job.FileJobErr();
    const int length = job.Get1stNumToken(buffer, kIniFieldDelimiters);
    char hex[kIniValueSize];
    job.Get2ndStrToken(hex);
    // formatLen is a short, so 0x7FFF is the longest template it can hold. The check must come
    // before HexBytes, which would turn a negative length into an empty array.
    if (length < 0 || length > 0x7FFF)
        return job.FileJobErr();
    f.format = HexBytes(hex, length);
    f.formatLen = static_cast<short>(length);
    struct {
        const char* key;
        short* field;
    } const positions[] = {
        {"device_num_pos", &f.device_num_pos}, {"byte_count_pos", &f.byte_count_pos}, {"adrs_pos", &f.adrs_pos}};
    for (const auto& p : positions) {
        if (!job.GetItem(p.key, value))
            return job.FileJobErr();
        *p.field = static_cast<short>(value);
    }
    if (!job.GetItem("checksum", buffer))
        return job.FileJobErr();
    f.checksumStart = static_cast<short>(job.Get1stNumToken(buffer, kIniFieldDelimiters));
    f.checksumEnd = static_cast<unsigned char>(job.Get2ndNumToken());
    if (!job.GetItem("header", value))
        return job.FileJobErr();
    f.header = value != 0;
    if (!job.GetItem("adrsLen", value))
        return job.FileJobErr();
    f.adrsLen = static_cast<short>(value);
    if (!job.GetItem("modify_flag", value))
        return job.FileJobErr();
    f.modify_flag = value != 0;
    // The patch positions are optional: a template without them patches nothing.
    struct {
        const char* key;
        short* field;
    } const patches[] = {{"data_pos", &f.data_pos},
                         {"data_len_status", &f.data_len_status},
                         {"data_status", &f.data_status},
                         {"data_offset", &f.data_offset}};
    for (const auto& p : patches) {
        // Reset for each key, because value still holds the number read before it and the answer
        // of GetItem is not checked here.
        value = 0;
        job.GetItem(p.key, value);
        *p.field = static_cast<short>(value);
    }
    return 1;
}

int CMidiFormat::GetMidiTypeSize() const
{
    return int(m_types.size());
}

MIDI_TYPE CMidiFormat::GetMidiTypeInfo(int type) const
{
    return type >= 0 && size_t(type) < m_types.size() ? m_types[size_t(type)] : MIDI_TYPE();
}

MIDI_FRMT CMidiFormat::GetMidiFrmtInfo(int index) const
{
    return index >= 0 && size_t(index) < m_formats.size() ? m_formats[size_t(index)] : MIDI_FRMT();
}

// Goes from the type to its paramChange template: a type whose paramChange is 5 answers with
// adrsLen of m_formats[5]. A negative length in the description counts as 0.
int CMidiFormat::GetAdrLen(int type) const
{
    if (type < 0 || size_t(type) >= m_types.size())
        return 0;
    const size_t index = m_types[size_t(type)].paramChange;
    if (index >= m_formats.size())
        return 0;
    return std::max<int>(0, m_formats[index].adrsLen);
}

void CMidiFormat::DeleteList()
{
    m_formats.clear();
}
