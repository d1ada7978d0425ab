/*
 * Builds a small chunked library template in memory, together with the description text that tells
 * a reader how to find its parts. The constructor lays out everything through Build(), with voice
 * counts and sizes taken from the hub; the rest only writes the bytes to a folder or answers where
 * an entry or a voice lies. Chunks come in pairs, entries and data, with the voices' bytes after
 * each pair and the root chunk at the end. The recorded offsets let a test look at exact places in
 * the file.
 */
#include "tests/support/VsfcFixture.h"

#include "core/control/CPrmCtrl.h"
#include "tests/support/FileBytes.h"

#include <QDir>

#include <algorithm>

namespace {

// The size of an entry and also of a chunk's plain header.
constexpr int kEntry = 32;
// Leaves room for the header and the chunk table, which ends at byte 128.
constexpr int kChunksStart = 256;
// The template's own file header and chunk information sizes.
constexpr int kTemplateHeader = 64;
constexpr int kTableSlots = 8;
// Stands in an offset field that points nowhere.
constexpr quint32 kNoChunk = 0xFFFFFFFF;

void putNumber(QByteArray& bytes, int at, quint32 value)
{
    // Most significant byte first: 300 is written as 00 00 01 2C. The four bytes must already
    // exist, as they are overwritten in place.
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char(value >> (24 - 8 * i));
}

// Bytes no writer produces by chance: the test sees what was left alone.
QByteArray pattern(int size, int seed)
{
    QByteArray bytes(size, '\0');
    // The top bit is always set, so no byte is zero or plain ASCII. Seed 3 starts 83, 8A, and the
    // run repeats after 128 bytes.
    for (int i = 0; i < size; ++i)
        bytes[i] = char(0x80 | ((seed + i * 7) & 0x7F));
    return bytes;
}

} // namespace

VsfcFixture::VsfcFixture(CPrmCtrl& hub, const Options& options) : m_options(options)
{
    Build(hub);
}

VsfcFixture::VsfcFixture(CPrmCtrl& hub) : VsfcFixture(hub, Options())
{
}

int VsfcFixture::AddChunk(const QByteArray& identifier, int entries, int extraHeader)
{
    // The chunk starts at the present end, so the order of calls fixes both the layout and the
    // order of the table.
    const int offset = int(m_template.size());
    QByteArray chunk = pattern(kEntry + extraHeader + entries * kEntry, offset);
    chunk.replace(0, identifier.size(), identifier);
    m_template += chunk;
    m_offsets.insert(identifier, offset);
    m_table.append(identifier);
    return offset;
}

void VsfcFixture::Build(CPrmCtrl& hub)
{
    m_template = pattern(kChunksStart, 3);
    m_template.replace(0, 12, "VSFC FIXTURE");
    // Must come first: the sizes of all chunks below depend on these counts.
    for (int category = 0; category < kRows.size(); ++category)
        m_voiceCounts.append(hub.GetLibCateInfo(category).voiceNum);

    int rootEntries = 0;
    for (int count : m_voiceCounts)
        rootEntries += count;
    for (int pair = 0; pair < kEntryChunks.size(); ++pair) {
        int entries = 0;
        for (int category = 0; category < kRows.size(); ++category) {
            // Categories may share a pair, so the chunk must reach the furthest: 128 voices from
            // entry 0 and 64 from entry 128 need 192 entries.
            if (kRows.at(category).pair == pair)
                entries = std::max(entries, kRows.at(category).firstEntry + m_voiceCounts.at(category));
        }
        AddChunk(kEntryChunks.at(pair), entries, 0);
        const int offset = AddChunk(kDataChunks.at(pair), entries, 0);
        // Every entry starts without data; the loop below then overwrites those that get a voice.
        for (int e = 0; e < entries; ++e)
            putNumber(m_template, offset + kEntry + e * kEntry + 8, kNoChunk);
        for (int category = 0; category < kRows.size(); ++category) {
            const Row row = kRows.at(category);
            if (row.pair != pair)
                continue;
            const int voices = std::min(m_options.dataVoices, m_voiceCounts.at(category));
            for (int voice = 0; voice < voices; ++voice) {
                // Taken before the voice is appended, so it is where the voice will start. The
                // entry stores it relative to the data chunk: 3000 in a chunk at 1000 is written
                // as 2000, while m_data keeps 3000.
                const int at = int(m_template.size());
                putNumber(m_template, offset + kEntry + (row.firstEntry + voice) * kEntry + 8, quint32(at - offset));
                m_template += pattern(hub.GetLibCateInfoAll(short(category)).voiceSize, at);
                m_data.insert({category, voice}, at);
            }
        }
    }
    // The root takes the table's last slot, whose offset ends one byte past
    // the chunk information.
    AddChunk(kRoot, rootEntries, kEntry);
    // Pushes the root, added last, from slot 6 to slot 7. The loop below reads eight slots, so
    // seven names must be there before this.
    m_table.insert(kTableSlots - 2, QByteArrayLiteral("NONE"));
    for (int slot = 0; slot < kTableSlots; ++slot) {
        // The table begins one byte after the header. Slot 7 is at 64 + 1 + 56 = 121, and its
        // offset fills bytes 125 to 128.
        const int at = kTemplateHeader + 1 + slot * 8;
        const QByteArray identifier = m_table.at(slot);
        // Identifiers may have at most four characters: a longer one would make the template grow
        // and shift every recorded offset.
        m_template.replace(at, 4, identifier.leftJustified(4, '\0'));
        putNumber(m_template, at + 4, m_offsets.contains(identifier) ? quint32(m_offsets.value(identifier)) : kNoChunk);
    }
    m_companion = "COMPANION TEMPLATE" + pattern(200, 9);
}

QByteArray VsfcFixture::Sections() const
{
    // The sizes here come from the options, while Build() uses its own constants, so changing them
    // alters the description and not the template.
    QByteArray text = "[VSFC_Format]\r\nDataFile=" + m_options.templateName + "\r\nDuplicateFile="
                      + m_options.companionName + "\r\nFileHeaderSize=" + QByteArray::number(m_options.headerSize)
                      + "\r\nChunkInformationSize=" + QByteArray::number(m_options.chunkInfoSize) + "\r\n\r\n";
    text += "[VSFC_CHUNK_INFO]\r\nroot=VOICES," + kRoot + "," + QByteArray::number(m_options.itemPosition) + "\r\n";
    text += "size=" + QByteArray::number(kEntryChunks.size()) + "\r\n";
    for (int pair = 0; pair < kEntryChunks.size(); ++pair)
        text += QByteArray::number(pair) + "=" + kEntryChunks.at(pair) + "," + kDataChunks.at(pair) + "\r\n";
    text += "\r\n[VSFC_DATA_INFO]\r\nsize=" + QByteArray::number(kRows.size()) + "\r\n";
    for (int category = 0; category < kRows.size(); ++category) {
        text += QByteArray::number(category) + "=" + QByteArray::number(kRows.at(category).pair) + ","
                + QByteArray::number(kRows.at(category).firstEntry) + "\r\n";
    }
    return text + "\r\n";
}

QByteArray VsfcFixture::Description() const
{
    return "[libraryfile_Com]\r\nfile_extension=vxr\r\nfile_filter_w=Library (*.vxr)\r\n"
           "file_filter_r=Library (*.vxr)\r\nfileSize=409088\r\nfileFormat=VSFC\r\n\r\n"
           + Sections();
}

bool VsfcFixture::WriteTemplates(const QString& folder) const
{
    const QDir dir(folder);
    return writeAll(dir.filePath(QString::fromLatin1(m_options.templateName)), m_template)
           && writeAll(dir.filePath(QString::fromLatin1(m_options.companionName)), m_companion);
}

QString VsfcFixture::Write(const QString& folder, const QString& descriptionName) const
{
    const QString description = QDir(folder).filePath(descriptionName);
    // The description is written last, and an empty string tells that one of the files failed.
    return WriteTemplates(folder) && writeAll(description, Description()) ? description : QString();
}

int VsfcFixture::EntryAt(const QByteArray& identifier, int entry) const
{
    // Skips the chunk's header: entry 2 lies 96 bytes after the chunk's start.
    return ChunkOffset(identifier) + kEntry + entry * kEntry;
}

int VsfcFixture::RootEntryAt(int globalVoice) const
{
    // The root chunk was built with one extra entry of header, so voice 0 lies 64 bytes in.
    return ChunkOffset(kRoot) + 2 * kEntry + globalVoice * kEntry;
}

int VsfcFixture::DataAt(int category, int voice) const
{
    // Counted from the template's start; -1 for a voice that was given no data, such as one past
    // the dataVoices option.
    return m_data.value({category, voice}, -1);
}
