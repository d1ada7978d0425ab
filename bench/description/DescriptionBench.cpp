// Reads a description of the shipped size through every description reader,
// from a cold cache: each run writes its files under a new folder, because the
// parse cache keeps every path it has seen.
#include "core/description/CAsgnStyle.h"
#include "core/description/CBlkAdrs.h"
#include "core/description/CDispStyle.h"
#include "core/description/CEditorBlk.h"
#include "core/description/CHdr.h"
#include "core/description/CIniFileJob.h"
#include "core/description/CMidiFormat.h"
#include "core/description/CPlugInBoardBlk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Block b puts b + 0x10 in the first address byte, so 40 blocks use 0x10 to 0x37. BM_KeyLookUp
// selects Block20, which needs at least 21 blocks.
const int kBlocks = 40;
const int kParams = 100;

QStringList templates()
{
    return {"[midi_format]",
            "size=1",
            "0=0,0,0,0",
            "[midi_format_list]",
            "size=1",
            "0=Param",
            "[Param]",
            "midi_type=0",
            "midi_format=6,F07E00060100",
            "device_num_pos=2",
            "byte_count_pos=-1",
            "adrs_pos=4",
            "checksum=5,0",
            "header=0",
            "adrsLen=3",
            "modify_flag=0"};
}

// The first loop lists the section names and the second writes a section under each, so both must
// form the name alike: prefix, then number.
QStringList blockList(const QString& prefix, int blocks)
{
    QStringList lines{"[block_list]", QStringLiteral("size=%1").arg(blocks)};
    for (int b = 0; b < blocks; ++b)
        lines << QStringLiteral("%1=%2%3").arg(b).arg(prefix).arg(b);
    for (int b = 0; b < blocks; ++b) {
        lines << QStringLiteral("[%1%2]").arg(prefix).arg(b) << QStringLiteral("MemSize=%1").arg(kParams * 16)
              << "midi=0"
              << "adrsInfoSize=1"
              << QStringLiteral("info0=%10000,%10F7F,000000,000F00,%2")
                     .arg(b + 0x10, 2, 16, QLatin1Char('0'))
                     .arg(kParams)
              << QStringLiteral("Name=%1%2").arg(prefix).arg(b) << QStringLiteral("BlkPrmSize=%1").arg(kParams)
              << QStringLiteral("size=%1").arg(kParams);
        // Each %1 takes the decimal index and the address is in hex: parameter 10 of block 1
        // becomes "10=11000a,0,10,1,00,7F,40,0,0,-1,Param 10".
        for (int p = 0; p < kParams; ++p)
            lines << QStringLiteral("%1=%2%3,0,%1,1,00,7F,40,0,0,-1,Param %1")
                         .arg(p)
                         .arg(b + 0x10, 2, 16, QLatin1Char('0'))
                         .arg(p, 4, 16, QLatin1Char('0'));
    }
    return lines;
}

// Writes the same number of display and assign tables, 16 rows each, which comes to 41 lines per
// table number and 6 for the list heads.
QStringList styleLists(int tables)
{
    QStringList lines{"[DispStyleList]", QStringLiteral("size=%1").arg(tables)};
    for (int t = 0; t < tables; ++t)
        lines << QStringLiteral("%1=Disp%1").arg(t);
    for (int t = 0; t < tables; ++t) {
        lines << QStringLiteral("[Disp%1]").arg(t) << "szPrm=1"
              << "size=16";
        // toUpper works on the whole finished line, text included: row 10 becomes "10=0A,TEXT 10".
        // The assign rows further down keep lower case, as in "10=000a".
        for (int r = 0; r < 16; ++r)
            lines << QStringLiteral("%1=%2,Text %1").arg(r).arg(r, 2, 16, QLatin1Char('0')).toUpper();
    }
    lines << "[AssignStyleList]" << QStringLiteral("size=%1").arg(tables);
    for (int t = 0; t < tables; ++t)
        lines << QStringLiteral("%1=0,15,%1").arg(t);
    lines << "[AssignStyleDataList]" << QStringLiteral("size=%1").arg(tables);
    for (int t = 0; t < tables; ++t)
        lines << QStringLiteral("%1=Asgn%1").arg(t);
    for (int t = 0; t < tables; ++t) {
        lines << QStringLiteral("[Asgn%1]").arg(t) << "prmSize=2"
              << "size=16";
        for (int r = 0; r < 16; ++r)
            lines << QStringLiteral("%1=00%2").arg(r).arg(r, 2, 16, QLatin1Char('0'));
    }
    return lines;
}

QStringList mainDescription()
{
    QStringList lines{"[common_info]", "edit_mode=1"};
    lines << templates() << blockList("Block", kBlocks) << styleLists(40);
    lines << "[bank_block_adrs_list]"
          << "size=1"
          << "0=Voice"
          << "[Voice]" << QStringLiteral("size=%1").arg(kBlocks);
    for (int b = 0; b < kBlocks; ++b)
        lines << QStringLiteral("%1=0,%2007F").arg(b).arg(b + 0x10, 2, 16, QLatin1Char('0'));
    lines << "[LibHdrTplList]"
          << "size=1"
          << "0=Hdr"
          << "[Hdr]"
          << "size=2"
          << "0=1,3,0,100000,100000,10,0,Name"
          << "1=0,3,0,100001,100001,1,100,Number";
    lines << "[InitLinkList]"
          << "size=0"
          << "[Init adrs]"
          << "size=0"
          << "[Init data]"
          << "size=0"
          << "[InitDataMapList]"
          << "size=0";
    return lines;
}

// Only the name and the product number depend on n. The block and style sections have the same
// names in every board and in the main description, and all boards name the one voices.txt.
QStringList boardDescription(int n)
{
    QStringList lines{"[PlugInBorad]",
                      QStringLiteral("Name=Board %1").arg(n),
                      "MSB=81",
                      "LSB=0",
                      QStringLiteral("ProductNo=%1").arg(n),
                      "VoiceFile=voices.txt"};
    lines << templates() << blockList("Block", 2) << styleLists(4);
    return lines;
}

// The 81 in the bank's entry is the MSB that boardDescription writes; the two have to be changed
// together.
QStringList voiceList()
{
    QStringList lines{"[diz_list]", "size=1", "0=81,Bank", "[Bank]", "type=2", "size=128"};
    for (int p = 0; p < 128; ++p)
        lines << QStringLiteral("%1=%1,0,Voice %1").arg(p);
    return lines;
}

// Returns the number of lines, or 0 when the file does not open, so callers can add the results
// up.
int write(const QString& path, const QStringList& lines)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return 0;
    // join puts line ends only between the lines; the added one closes the last line.
    file.write((lines.join("\r\n") + "\r\n").toLatin1());
    return int(lines.size());
}

// The folder must end in a slash, because the file name is simply appended. Making and destroying
// the readers happens in here too, so it falls within the callers' timed regions.
bool readAll(const QString& folder)
{
    const QString main = folder + "TALVO-VORN.tpm";
    // Declared so that a reader comes after those it is given pointers to: destruction runs in
    // reverse, and formats, blocks and boards outlive their users.
    CMidiFormat formats;
    CEditorBlk blocks;
    CBlkAdrs layouts;
    CHdr headers;
    CPlugInBoardBlk boards;
    CDispStyle disp;
    CAsgnStyle asgn;
    blocks.InitSet(nullptr, &formats);
    layouts.InitSet(&formats);
    // && runs the readers from left to right and stops at the first 0. The order matters: formats
    // comes before blocks and layouts, blocks before boards, and boards before the two style
    // readers.
    return headers.MakeList(main) && formats.MakeList(main) && blocks.MakeList(main) && layouts.MakeList(main)
           && boards.MakeList(folder, &blocks) && disp.MakeList(main, &boards) && asgn.MakeList(main, &boards);
}

// Timed: the seven readers over a generated set of the shipped size, each
// run on new paths; writing the files is not timed.
void BM_ColdRead(benchmark::State& state)
{
    QTemporaryDir root;
    int run = 0;
    int lines = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString folder = root.filePath(QString::number(run++)) + "/";
        // Makes the run's folder and its PlugIn folder in one call; QFile creates no folders, so
        // this has to come before the writes.
        QDir().mkpath(folder + "PlugIn");
        lines = write(folder + "TALVO-VORN.tpm", mainDescription());
        for (int b = 0; b < 7; ++b)
            lines += write(folder + QStringLiteral("PlugIn/board%1.tpm").arg(b), boardDescription(b));
        lines += write(folder + "PlugIn/voices.txt", voiceList());
        state.ResumeTiming();
        if (!readAll(folder))
            state.SkipWithError("a reader failed");
    }
    // Every run writes the same amount, so the last count will do: 6086 lines in the main file,
    // 412 in each of the seven boards and 134 voice lines, 9104 in all.
    state.counters["lines"] = lines;
}
// The fixed count also bounds the disk space, as every run's folder stays until root is destroyed.
BENCHMARK(BM_ColdRead)->Unit(benchmark::kMillisecond)->Iterations(20);

void copyFolder(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    // Without NoDotAndDotDot the listing would include the folder itself and its parent, and the
    // recursion would not end.
    for (const QFileInfo& entry : QDir(from).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (entry.isDir())
            copyFolder(entry.filePath(), to + "/" + entry.fileName());
        else
            QFile::copy(entry.filePath(), to + "/" + entry.fileName());
    }
}

// Timed: the seven readers over the shipped set as the bundle installs it,
// copied to a new folder for each run (not timed): the parse cache keeps
// files by path, so each read is cold.
void BM_ColdReadShipped(benchmark::State& state)
{
    QTemporaryDir root;
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString folder = root.filePath(QString::number(run++)) + "/";
        copyFolder(QStringLiteral(VORN_BENCH_DESCRIPTION_DIR), folder);
        state.ResumeTiming();
        if (!readAll(folder))
            state.SkipWithError("a reader failed");
    }
    // The size of the main description alone; other files in the set are not counted.
    state.counters["bytes"] = double(QFileInfo(QStringLiteral(VORN_BENCH_DESCRIPTION_DIR "/TALVO-VORN.tpm")).size());
}
BENCHMARK(BM_ColdReadShipped)->Unit(benchmark::kMillisecond)->Iterations(20);

// Timed: one parameter read by its address (GetData) from the read blocks,
// the block and parameter changing every time.
void BM_ParameterLookUp(benchmark::State& state)
{
    QTemporaryDir root;
    const QString main = root.filePath("TALVO-VORN.tpm");
    write(main, mainDescription());
    CMidiFormat formats;
    CEditorBlk blocks;
    // blocks gets its formats before MakeList, and the condition below reads formats first.
    blocks.InitSet(nullptr, &formats);
    if (!formats.MakeList(main) || !blocks.MakeList(main)) {
        state.SkipWithError("description failed");
        return;
    }
    unsigned char address[3] = {0x10, 0x05, 0x00};
    unsigned char value = 0;
    int p = 0;
    for (auto _ : state) {
        // Both bytes follow p: 41 gives 0x11 and 0x29. With 40 blocks and 100 parameters the
        // addresses repeat after 200 look-ups, so each block is asked for five different
        // parameters.
        address[0] = static_cast<unsigned char>(0x10 + p % kBlocks);
        address[2] = static_cast<unsigned char>(p % kParams);
        benchmark::DoNotOptimize(blocks.GetData(0, address, &value));
        ++p;
    }
}
BENCHMARK(BM_ParameterLookUp);

// Timed: one key looked up in a section already selected (GetItem).
void BM_KeyLookUp(benchmark::State& state)
{
    QTemporaryDir root;
    const QString main = root.filePath("TALVO-VORN.tpm");
    write(main, mainDescription());
    CIniFileJob job(main);
    // Selected once, outside the loop, so that the search for the section is not timed.
    job.GetSection("Block20");
    // GetItem is given no length, so the buffer must hold the longest value; those of this section
    // have at most 38 characters.
    char buffer[512];
    int k = 0;
    for (auto _ : state) {
        // Forming the key's text is part of the timed work. The temporary lives until the full
        // expression ends, so the pointer stays valid during the call.
        benchmark::DoNotOptimize(job.GetItem(QByteArray::number(k % kParams).constData(), buffer));
        ++k;
    }
}
BENCHMARK(BM_KeyLookUp);

} // namespace

// Defines main, so it has to stand outside the unnamed namespace.
BENCHMARK_MAIN();
