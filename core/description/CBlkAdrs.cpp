/*
 * Reads from an ini file which device blocks make up a voice in each layout, and hands them out by
 * layout and position. InitSet has to come before MakeList, because the message formats tell how
 * many address bytes a block's type has. The formats object is only borrowed and must outlive the
 * reading.
 */
#include "core/description/CBlkAdrs.h"

#include "core/description/CIniFileJob.h"
#include "core/description/CMidiFormat.h"

CBlkAdrs::CBlkAdrs() = default;

CBlkAdrs::~CBlkAdrs()
{
    DeleteList();
}

void CBlkAdrs::InitSet(CMidiFormat* formats)
{
    m_formats = formats;
}

int CBlkAdrs::MakeList(const QString& path)
{
    m_path = path;
    CIniFileJob job(path);
    return job.Run("CBlkAdrs::MakeList", [&] { return ReadLayouts(job); });
}

int CBlkAdrs::ReadLayouts(CIniFileJob& job)
{
    QList<QByteArray> sections;
    if (!m_formats || !job.GetListNames("bank_block_adrs_list", nullptr, sections))
        return job.FileJobErr();
    // Every layout gets its place at once, so after a failure the unread ones are present but
    // empty.
    m_layouts.clear();
    m_layouts.resize(sections.size());
    char buffer[kIniValueSize];
    for (qsizetype j = 0; j < sections.size(); ++j) {
        int size = 0;
        if (!job.GetSection(sections.at(j).constData()) || !job.GetListSize("size", size))
            return job.FileJobErr();
        QList<LIBVCEDATA_ADRS> layout;
        for (int k = 0; k < size; ++k) {
            if (!job.GetItem(RowKey(k), buffer))
                return job.FileJobErr();
            LIBVCEDATA_ADRS blk;
            // The type must be read first: it gives the address length for the next field, and a
            // length of 0 ends the reading as an error.
            blk.type = static_cast<short>(job.Get1stNumToken(buffer, kIniFieldDelimiters));
            const int length = m_formats->GetAdrLen(blk.type);
            if (length == 0)
                return job.FileJobErr();
            blk.address = Get2ndHexBytes(job, length);
            layout.append(blk);
        }
        m_layouts[j] = layout;
    }
    return 1;
}

int CBlkAdrs::GetBlkAdrsSize(int layout) const
{
    return layout >= 0 && layout < m_layouts.size() ? int(m_layouts.at(layout).size()) : 0;
}

// Out of range, the result is a block with an empty address and type 0.
LIBVCEDATA_ADRS CBlkAdrs::GetDizDataFileBlk(int layout, int i) const
{
    if (i < 0 || i >= GetBlkAdrsSize(layout))
        return LIBVCEDATA_ADRS();
    return m_layouts.at(layout).at(i);
}

unsigned int CBlkAdrs::GetBankSize() const
{
    return m_bankSize;
}

void CBlkAdrs::DeleteList()
{
    m_layouts.clear();
}
