// The parameter hub: building the whole model from the shipped set with a
// cold parse cache, beside a plain read of the same files and the seven
// description readers, in this process and as the first build of a fresh
// process. Each benchmark's comment says what its timed regions hold.
#include "bench/support/SampleMedian.h"
#include "core/control/CPrmCtrl.h"
#include "core/description/CAsgnStyle.h"
#include "core/description/CBlkAdrs.h"
#include "core/description/CDispStyle.h"
#include "core/description/CEditorBlk.h"
#include "core/description/CHdr.h"
#include "core/description/CMidiFormat.h"
#include "core/description/CPlugInBoardBlk.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

const QString kShipped = QStringLiteral(VORN_BENCH_DESCRIPTION_DIR);
const char kColdSwitch[] = "--one-cold-sample=";

// The parse cache keeps files by path: a copy under a new folder makes every
// build read and parse its files afresh.
QString freshCopy(const QString& folder)
{
    const QDir shipped(kShipped);
    QDirIterator files(kShipped, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString target = folder + shipped.relativeFilePath(files.next());
        QDir().mkpath(QFileInfo(target).path());
        QFile::copy(files.filePath(), target);
    }
    return folder;
}

// Copies of the shipped set, each under a folder never used before; the
// copies are removed with the last one.
class FreshCopies {
public:
    QString next() { return freshCopy(m_root.filePath(QString::number(m_made++)) + QLatin1Char('/')); }

private:
    QTemporaryDir m_root;
    int m_made = 0;
};

// Wall and CPU milliseconds of one timed region, and the page faults taken
// in it. The CPU time is this thread's, page faults included: on a shared
// machine it shows the work while the wall time also shows the wait for a
// core.
struct Span {
    double wall = -1;
    double cpu = -1;
    double faults = 0;
};

double threadCpuMillis()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

double threadFaults()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return double(usage.ru_minflt + usage.ru_majflt);
}

class Stopwatch {
public:
    Span elapsed() const
    {
        return {std::chrono::duration<double, std::milli>(Clock::now() - m_wall).count(),
                threadCpuMillis() - m_cpu,
                threadFaults() - m_faults};
    }

private:
    Clock::time_point m_wall = Clock::now();
    double m_cpu = threadCpuMillis();
    double m_faults = threadFaults();
};

// The medians of a series of spans.
struct Spans {
    std::vector<double> wall;
    std::vector<double> cpu;
    std::vector<double> faults;

    void add(Span span)
    {
        wall.push_back(span.wall);
        cpu.push_back(span.cpu);
        faults.push_back(span.faults);
    }
    // Counters name_ms, name_cpu_ms and name_faults; the wall median is returned.
    double report(benchmark::State& state, const std::string& name) const
    {
        state.counters[name + "_ms"] = median(wall);
        state.counters[name + "_cpu_ms"] = median(cpu);
        state.counters[name + "_faults"] = median(faults);
        return median(wall);
    }
};

// Opens and reads every byte of every file of the set; a wall time of -1
// when one does not open.
Span readAllBytes(const QString& folder, qint64& bytes)
{
    QStringList paths;
    QDirIterator files(folder, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext())
        paths << files.next();
    const Stopwatch watch;
    bytes = 0;
    for (const QString& path : std::as_const(paths)) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return Span();
        const QByteArray all = file.readAll();
        benchmark::DoNotOptimize(all.constData());
        bytes += all.size();
    }
    return watch.elapsed();
}

// The seven description readers as the hub builds them, the ones a reader
// needs built before it.
struct Readers {
    CHdr header;
    CMidiFormat formats;
    CEditorBlk blocks;
    CBlkAdrs layouts;
    CPlugInBoardBlk boards;
    CDispStyle display;
    CAsgnStyle assign;
};
constexpr int kReaderCount = 7;
const char* const kReaderNames[kReaderCount] = {"hdr", "formats", "blocks", "layouts", "boards", "display", "assign"};

// Runs reader i of the set in folder; false when it answers 0.
bool runReader(Readers& r, int i, const QString& folder)
{
    const QString main = folder + QStringLiteral("TALVO-VORN.tpm");
    switch (i) {
    case 0:
        return r.header.MakeList(main) == 1;
    case 1:
        return r.formats.MakeList(main) == 1;
    case 2:
        r.blocks.InitSet(nullptr, &r.formats);
        return r.blocks.MakeList(main) == 1;
    case 3:
        r.layouts.InitSet(&r.formats);
        return r.layouts.MakeList(main) == 1;
    case 4:
        if (r.boards.MakeList(folder, &r.blocks) != 1)
            return false;
        r.blocks.SetPlugInBoardBlk(&r.boards);
        return r.boards.GetPlugInBoardNum() > 0;
    case 5:
        return r.display.MakeList(main, &r.boards) == 1;
    default:
        return r.assign.MakeList(main, &r.boards) == 1;
    }
}

// CreatePrmCtrl on a hub made before and deleted after timing; a wall time
// of -1 when the set does not build.
Span buildHub(const QString& folder)
{
    auto hub = std::make_unique<CPrmCtrl>(nullptr);
    const Stopwatch watch;
    const int built = hub->CreatePrmCtrl(0, folder);
    const Span span = watch.elapsed();
    return built == 1 ? span : Span();
}

// (a) read: opening and reading every byte of the 16 files of the set, nothing
//     more (no split, no parse).
// (b) readers: the seven readers in the hub's order, each on its own fresh
//     copy, so every one parses its files with an empty parse cache; the sum
//     of the seven, each timed from its MakeList call to its answer.
// (c) build: CreatePrmCtrl on a fresh copy (the hub's construction and
//     deletion untimed).
// The copies are made untimed. Each iteration times (a), (b) and (c) once;
// the iteration's time is (c)'s wall time. Counters are medians over the
// iterations, wall and CPU; the ratios are of the wall medians.
void BM_HubColdBuild(benchmark::State& state)
{
    QStandardPaths::setTestModeEnabled(true);
    FreshCopies copies;
    Spans read, readers, build;
    std::vector<Spans> perReader(kReaderCount);
    qint64 bytes = 0;
    for (auto _ : state) {
        read.add(readAllBytes(copies.next(), bytes));
        Readers set;
        Span sum{0, 0, 0};
        for (int i = 0; i < kReaderCount; ++i) {
            const QString folder = copies.next();
            const Stopwatch watch;
            const bool ok = runReader(set, i, folder);
            const Span span = watch.elapsed();
            if (!ok) {
                state.SkipWithError(kReaderNames[i]);
                return;
            }
            perReader[i].add(span);
            sum = {sum.wall + span.wall, sum.cpu + span.cpu, sum.faults + span.faults};
        }
        readers.add(sum);
        build.add(buildHub(copies.next()));
        if (read.wall.back() < 0 || build.wall.back() < 0) {
            state.SkipWithError("the shipped set did not read or build");
            return;
        }
        state.SetIterationTime(build.wall.back() / 1e3);
    }
    const double readMs = read.report(state, "read");
    state.counters["readers_per_read"] = readers.report(state, "readers") / readMs;
    state.counters["build_per_read"] = build.report(state, "build") / readMs;
    state.counters["bytes"] = double(bytes);
    for (int i = 0; i < kReaderCount; ++i)
        state.counters[std::string(kReaderNames[i]) + "_ms"] = median(perReader[i].wall);
}
BENCHMARK(BM_HubColdBuild)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

// One fresh-process sample: the wall and CPU milliseconds and the page faults of CreatePrmCtrl
// as the first build of this process, on the set in folder.
int runOneColdSample(const QString& folder)
{
    QStandardPaths::setTestModeEnabled(true);
    const Span span = buildHub(folder);
    if (span.wall < 0)
        return 1;
    std::printf("%f %f %f\n", span.wall, span.cpu, span.faults);
    return 0;
}

// Runs this program again for one fresh-process sample; a wall time of -1
// when the child failed.
Span coldSampleInChild(const QString& folder)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kColdSwitch) + folder});
    if (!child.waitForFinished(60000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return Span();
    const QList<QByteArray> fields = child.readAllStandardOutput().simplified().split(' ');
    bool wallOk = false;
    bool cpuOk = false;
    bool faultsOk = false;
    const Span span{
        fields.value(0).toDouble(&wallOk), fields.value(1).toDouble(&cpuOk), fields.value(2).toDouble(&faultsOk)};
    return wallOk && cpuOk && faultsOk ? span : Span();
}

// The first build in a fresh process beside the cold build in a process that
// has built before. Timed in both: CreatePrmCtrl on a fresh copy, as (c)
// above; fresh: in a new process of this program per sample, started and
// ended untimed; in process: here, after one build that is not counted. The
// iteration's time is the fresh sample's wall time; the ratio is of the wall
// medians.
void BM_HubFirstBuildInFreshProcess(benchmark::State& state)
{
    QStandardPaths::setTestModeEnabled(true);
    FreshCopies copies;
    buildHub(copies.next());
    Spans fresh, inProcess;
    for (auto _ : state) {
        fresh.add(coldSampleInChild(copies.next()));
        inProcess.add(buildHub(copies.next()));
        if (fresh.wall.back() < 0 || inProcess.wall.back() < 0) {
            state.SkipWithError("a cold sample failed");
            return;
        }
        state.SetIterationTime(fresh.wall.back() / 1e3);
    }
    state.counters["fresh_per_in_process"] = fresh.report(state, "fresh") / inProcess.report(state, "in_process");
}
BENCHMARK(BM_HubFirstBuildInFreshProcess)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

// The folder of a fresh-process sample, or empty when this is no such run.
QString coldSampleFolder(int argc, char** argv)
{
    const size_t length = std::strlen(kColdSwitch);
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], kColdSwitch, length) == 0)
            return QString::fromLocal8Bit(argv[i] + length);
    }
    return QString();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString coldFolder = coldSampleFolder(argc, argv);
    if (!coldFolder.isEmpty())
        return runOneColdSample(coldFolder);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
