// Voice library documents through the facade: loading a whole document,
// loading an older voice file with its conversion and the loading of every
// bank, and saving a document.
#include "core/control/CSynthMemory.h"
#include "tests/support/KbxMaker.h"

#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

const QString kShipped = QStringLiteral(VORN_BENCH_DESCRIPTION_DIR "/");

struct Documents {
    Documents() : memory(nullptr, kShipped)
    {
        vxr = folder.filePath(QStringLiteral("bank.vxr"));
        kbx = folder.filePath(QStringLiteral("old.kbx"));
        ready = memory.GetLibraryPrmCtrl() && memory.saveFile(vxr) == 1 && KbxMaker().save(kbx);
    }
    QTemporaryDir folder;
    CSynthMemory memory;
    QString vxr;
    QString kbx;
    bool ready = false;
};

Documents& documents()
{
    QStandardPaths::setTestModeEnabled(true);
    static Documents d;
    return d;
}

void load(benchmark::State& state, const QString Documents::*path)
{
    Documents& d = documents();
    if (!d.ready) {
        state.SkipWithError("the documents could not be made");
        return;
    }
    for (auto _ : state) {
        if (!d.memory.loadFile(d.*path))
            state.SkipWithError("the document did not load");
    }
}

// Timed: loadFile of the whole document into voice memory, from its path.
void BM_LoadVxr(benchmark::State& state)
{
    load(state, &Documents::vxr);
}

// Timed: loadFile of an older voice file, its conversion and the loading of
// every bank included.
void BM_LoadKbx(benchmark::State& state)
{
    load(state, &Documents::kbx);
}

// Timed: saveFile of the whole document to its path.
void BM_SaveVxr(benchmark::State& state)
{
    Documents& d = documents();
    const QString path = d.folder.filePath(QStringLiteral("saved.vxr"));
    for (auto _ : state) {
        if (d.memory.saveFile(path) != 1)
            state.SkipWithError("the document was not written");
    }
}

BENCHMARK(BM_LoadVxr)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadKbx)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveVxr)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
