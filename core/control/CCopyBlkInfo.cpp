/*
 * Reads a run of numbered sections from a description and keeps one record for each section that
 * reads whole. InitSet has to come before MakeList, because address lengths come from the message
 * templates. MakeList calls ReadCopyBlkInfo with rising numbers; that fills a local record, helped
 * by ReadTriggers and ReadMemory, and appends it only when both succeed, so after MakeList a
 * record's index equals its section number. ReadTriggers hands the address length of its last
 * block row to ReadMemory through lastLength.
 */
#include "core/control/CCopyBlkInfo.h"

#include "core/description/CIniFileJob.h"
#include "core/description/CMem.h"
#include "core/description/CMidiFormat.h"

CCopyBlkInfo::CCopyBlkInfo() = default;

CCopyBlkInfo::~CCopyBlkInfo()
{
    DeleteList();
}

void CCopyBlkInfo::InitSet(CMidiFormat* formats, CPrmCtrl* ctrl)
{
    m_formats = formats;
    m_ctrl = ctrl;
}

int CCopyBlkInfo::MakeList(const QString& path)
{
    m_path = path;
    // The old records go even when there are no templates, so a failed rebuild leaves an empty
    // list, not the records of the former path.
    DeleteList();
    if (!m_formats) {
        qCWarning(controlLog) << "voice memory copy descriptions of" << path << "not read: no message templates";
        return 1;
    }
    // The body is empty because ReadCopyBlkInfo does the appending, and a zero result ends the
    // run. With sections 0, 1 and 3 present the list gets two records and 3 is not tried.
    for (int n = 0; ReadCopyBlkInfo(n); ++n) {
    }
    return 1;
}

// The row's first field starts the value; the row is four addresses and a number.
COPY_ADRS_ROW CCopyBlkInfo::ReadAdrsRow(CIniFileJob& job, const char* value, int length) const
{
    COPY_ADRS_ROW row;
    char first[kIniValueSize];
    // The job keeps its place in the row between token calls, so the fields have to be taken
    // strictly in order, with no other row started in between.
    job.Get1stStrToken(value, kIniFieldDelimiters, first);
    row.address[0] = HexBytes(first, length);
    for (int i = 1; i < 4; ++i)
        row.address[i] = Get2ndHexBytes(job, length);
    row.number = job.Get2ndNumToken();
    return row;
}

int CCopyBlkInfo::ReadCopyBlkInfo(int n)
{
    CIniFileJob job(m_path);
    const QByteArray section = "PrmCopyInfo" + QByteArray::number(n);
    // Running out of sections is the normal end of the run, so this return logs nothing, unlike
    // the failure further down.
    if (!m_formats || !job.Opened() || !job.GetSection(section.constData()))
        return job.FileJobErr();
    COPY_BLK_INFO info;
    char buffer[kIniValueSize];
    if (job.GetItem("EmptyVoice", buffer)) {
        info.emptyVoice[0] = static_cast<unsigned char>(job.Get1stNumToken(buffer, kIniFieldDelimiters));
        info.emptyVoice[1] = static_cast<unsigned char>(job.Get2ndNumToken());
        info.emptyVoice[2] = static_cast<unsigned char>(job.Get2ndNumToken());
    }
    const int length0 = m_formats->GetAdrLen(0);
    const char* const rowKeys[] = {"VoiceMSB", "VoiceLSB", "VoicePC", "Trigger"};
    for (int r = 0; r < 4; ++r) {
        if (job.GetItem(rowKeys[r], buffer))
            info.rows[r] = ReadAdrsRow(job, buffer, length0);
    }
    // Zero means that no block row has been read; ReadMemory refuses a memory block in that case.
    int lastLength = 0;
    if (!ReadTriggers(job, info, lastLength) || !ReadMemory(job, info, lastLength)) {
        qCWarning(controlLog) << section << "of" << m_path << "unreadable; the copy descriptions end before it";
        return job.FileJobErr();
    }
    int update = 0;
    info.paramUpdate = job.GetItem("param_update", update) && update != 0 ? 1 : 0;
    m_list.push_back(info);
    return 1;
}

// Every trigger value copies the same block rows.
int CCopyBlkInfo::ReadTriggers(CIniFileJob& job, COPY_BLK_INFO& info, int& lastLength) const
{
    int triggers = 0;
    int blocks = 0;
    if (!job.GetItem("trigger_size", triggers) || !job.GetItem("blk_size", blocks))
        return job.FileJobErr();
    char buffer[kIniValueSize];
    for (int j = 0; j < triggers; ++j) {
        COPY_TRIGGER trigger;
        if (!job.GetItem(("trigger" + QByteArray::number(j)).constData(), trigger.value))
            return job.FileJobErr();
        // The same row keys are read again for each trigger: trigger_size 2 and blk_size 3 store
        // six blocks from three keys.
        for (int k = 0; k < blocks; ++k) {
            COPY_BLK block;
            if (!job.GetItem(RowKey(k), buffer))
                return job.FileJobErr();
            block.type = static_cast<short>(job.Get1stNumToken(buffer, kIniFieldDelimiters));
            lastLength = m_formats->GetAdrLen(block.type);
            // Without an address length for its type a block address cannot be read, and one such
            // row fails the whole section.
            if (lastLength == 0)
                return job.FileJobErr();
            block.address = Get2ndHexBytes(job, lastLength);
            trigger.blocks.push_back(block);
        }
        info.triggers.push_back(trigger);
    }
    return 1;
}

// The memory keys count only under "MemoryMaxSize"; the memory block's
// address is as long as the last block row's.
int CCopyBlkInfo::ReadMemory(CIniFileJob& job, COPY_BLK_INFO& info, int lastLength) const
{
    // The memory part is optional, so its absence counts as success and the record is still
    // appended.
    if (!job.GetItem("MemoryMaxSize", info.memoryMaxSize))
        return 1;
    job.GetItem("MemoryOffsetSize", info.memoryOffsetSize);
    const int length0 = m_formats->GetAdrLen(0);
    char buffer[kIniValueSize];
    if (job.GetItem("MemoryCheckAddress", buffer))
        info.memoryCheckAddress = ReadAdrsRow(job, buffer, length0);
    if (job.GetItem("MemoryAddress", buffer))
        info.memoryAddress = ReadAdrsRow(job, buffer, length0);
    if (job.GetItem("MemoryBlock", buffer)) {
        if (lastLength == 0)
            return job.FileJobErr();
        info.memoryBlock.type = static_cast<short>(job.Get1stNumToken(buffer, kIniFieldDelimiters));
        info.memoryBlock.address = Get2ndHexBytes(job, lastLength);
    }
    return 1;
}

void CCopyBlkInfo::DeleteList()
{
    m_list.clear();
}

int CCopyBlkInfo::GetMemoryOffsetSize(int n) const
{
    return n >= 0 && size_t(n) < m_list.size() ? m_list[size_t(n)].memoryOffsetSize : 0;
}

int CCopyBlkInfo::GetCount() const
{
    return int(m_list.size());
}
