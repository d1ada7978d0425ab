/*
 * Loads the library header templates of a description file and answers their items by number. A
 * load empties the list, then turns each section named in LibHdrTplList into one template, so
 * template numbers follow the order of that list.
 */
#include "core/description/CHdr.h"

#include "core/description/CIniFileJob.h"

CHdr::CHdr() = default;

CHdr::~CHdr()
{
    DeleteList();
}

int CHdr::MakeList(const QString& path)
{
    // A rebuild for a new document starts from no templates.
    DeleteList();
    m_path = path;
    CIniFileJob job(path);
    return job.Run("CHdr::MakeList", [&] { return ReadTemplates(job); });
}

int CHdr::ReadTemplates(CIniFileJob& job)
{
    QList<QByteArray> sections;
    if (!job.GetListNames("LibHdrTplList", nullptr, sections))
        return job.FileJobErr();
    char buffer[kIniValueSize];
    for (const QByteArray& section : sections) {
        int size = 0;
        if (!job.GetSection(section.constData()) || !job.GetListSize("size", size))
            return job.FileJobErr();
        LIBHDRINFO tpl;
        for (int r = 0; r < size; ++r) {
            if (!job.GetItem(RowKey(r), buffer))
                return job.FileJobErr();
            LIBHDRDATA item;
            // Tokens come off the row from left to right, so these reads must keep the column
            // order. adrLen must also be read before the two addresses, which take it as their
            // length.
            item.textFlag = job.Get1stNumToken(buffer, kIniFieldDelimiters) != 0 ? 1 : 0;
            item.adrLen = static_cast<short>(job.Get2ndNumToken());
            item.type = static_cast<short>(job.Get2ndNumToken());
            item.address = Get2ndHexBytes(job, item.adrLen);
            item.address2 = Get2ndHexBytes(job, item.adrLen);
            item.valueSize = static_cast<short>(job.Get2ndNumToken());
            item.dispStyle = static_cast<short>(job.Get2ndNumToken());
            job.Get2ndStrToken(item.name);
            tpl.append(item);
        }
        // A template joins the list only when complete: if the third section fails, the first two
        // stay.
        m_templates.append(tpl);
    }
    return 1;
}

int CHdr::GetHdrNum(int tpl) const
{
    return tpl >= 0 && tpl < m_templates.size() ? int(m_templates.at(tpl).size()) : 0;
}

LIBHDRDATA CHdr::GetHdrData(int tpl, int item) const
{
    // GetHdrNum answers 0 for an unknown template, so this test covers tpl as well.
    if (item < 0 || item >= GetHdrNum(tpl))
        return LIBHDRDATA();
    return m_templates.at(tpl).at(item);
}

void CHdr::DeleteList()
{
    m_templates.clear();
}
