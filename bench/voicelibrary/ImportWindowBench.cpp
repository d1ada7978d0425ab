// The import window on a hub's document on the shipped set, offscreen.
// Open: a ".vxr" the document saved, opened in a new shown window, from the
// file dialog's answer to the listed bank 0 (load, bank list, 128 voices)
// laid out and drawn.
// Drop: voices 0-127 of the import list dropped onto voice 0 of Normal User 1
// of a library window, from the drop event to its return, the page refreshed
// by then; the bank's names are set apart before each drop, untimed, so every
// drop changes all 128 rows.
#include "addons/library/ImportIEditorExtensions.h"
#include "addons/library/VListView.h"
#include "addons/library/VoiceLibrary.h"
#include "bench/support/GuiBenchMain.h"
#include "bench/support/SampleMedian.h"
#include "bench/support/ShippedHub.h"
#include "bench/voicelibrary/BenchLibrary.h"
#include "bench/voicelibrary/VoiceDrop.h"
#include "tests/support/RecordingDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr short kNormalUser1 = 0;
constexpr int kBankVoices = 128;

// A shown import window on the hub, as the window server makes it.
std::unique_ptr<ImportIEditorExtensions> importWindow(ShippedHub& hub)
{
    auto window = std::make_unique<ImportIEditorExtensions>(
        nullptr, hub.services(), nullptr, nullptr, Qt::WindowFlags(), QString(), 1);
    window->EX_postInitialize(hub.api());
    window->resize(304, 310);
    window->show();
    return window;
}

struct Setting {
    ShippedHub hub;
    RecordingDialogs dialogs;
    QString file;
};
Setting* g_setting = nullptr;

void BM_OpenVxrUpToBank0(benchmark::State& state)
{
    std::vector<double> samples;
    for (auto _ : state) {
        std::unique_ptr<ImportIEditorExtensions> window = importWindow(g_setting->hub);
        QCoreApplication::processEvents();
        const Clock::time_point start = Clock::now();
        window->openFile();
        window->voiceList()->grab();
        const double millis = millisSince(start);
        if (window->voiceList()->topLevelItemCount() != kBankVoices)
            return state.SkipWithError("bank 0 was not listed");
        state.SetIterationTime(millis / 1e3);
        samples.push_back(millis);
    }
    reportMillis(state, samples);
}
BENCHMARK(BM_OpenVxrUpToBank0)->UseManualTime()->Iterations(25)->Unit(benchmark::kMillisecond);

void BM_DropOf128FromTheImportList(benchmark::State& state)
{
    std::unique_ptr<ImportIEditorExtensions> window = importWindow(g_setting->hub);
    window->openFile();
    BenchLibrary library(g_setting->hub.api());
    VListView* target = library.page(kNormalUser1);
    if (!target || window->voiceList()->topLevelItemCount() != kBankVoices)
        return state.SkipWithError("no page or no listed bank");
    std::vector<double> samples;
    for (auto _ : state) {
        state.PauseTiming();
        for (short voice = 0; voice < kBankVoices; ++voice)
            g_setting->hub.document().setVoiceName(kNormalUser1, voice, QStringLiteral("Other"));
        library.UpdateLibrary(kNormalUser1, -1);
        QCoreApplication::processEvents();
        state.ResumeTiming();
        const double millis = dropOnFirstRow(*window->voiceList(), *target, 0, kBankVoices - 1);
        if (millis < 0)
            return state.SkipWithError("the drop was refused");
        if (target->topLevelItem(kBankVoices - 1)->text(0) == QStringLiteral("Other"))
            return state.SkipWithError("the page was not refreshed");
        state.SetIterationTime(millis / 1e3);
        samples.push_back(millis);
    }
    reportMillis(state, samples);
}
BENCHMARK(BM_DropOf128FromTheImportList)->UseManualTime()->Iterations(25)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runInGuiApplication(argc, argv, [&] {
        QTemporaryDir folder;
        if (!folder.isValid())
            return 1;
        const QString startFolder = QDir::currentPath();
        {
            Setting setting;
            setting.file = folder.filePath(QStringLiteral("library.vxr"));
            setting.hub.document().fileSave(setting.file);
            if (!QFile::exists(setting.file))
                return 1;
            setting.dialogs.chosenFile = setting.file;
            g_setting = &setting;
            runSelectedBenchmarks(argc, argv);
            g_setting = nullptr;
        }
        QDir::setCurrent(startFolder);
        return 0;
    });
}
