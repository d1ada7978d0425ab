#pragma once

#include "bench/support/ShippedHub.h"

#include <QWidget>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

class DetailDialogsAddOn;

// What the detail window benches share: the hub on the shipped set with a
// normal voice in its edit buffer, and the add-on made as its factory makes
// it, both set up by the program's main before any benchmark runs.
namespace detailbench {

ShippedHub& hub();
DetailDialogsAddOn& addOn();

// The kinds of voice the shipped set has banks of.
enum VoiceKind { kNormalKind = 0, kDrumKind = 1, kPluginKind = 2 };

// The editors the benches open, by the ids the window server asks for them.
enum Editor { kElement3 = 3, kInsertionEffect1Normal = 5, kReverbNormal = 7, kPluginElement = 15, kDrumKeyDetail = 21 };

// Runs the program for one cold sample of the reverb window's first paint.
inline constexpr char kColdSampleSwitch[] = "--one-cold-sample";

// The editor's window as GP_create makes it, unbound; null when the add-on
// made none.
std::unique_ptr<QWidget> createWindow(int editorId);
// Binds a window as the window server does: GP_extension, then
// EX_postInitialize with the hub's memory interface.
bool bindWindow(QWidget& window);
// Both steps, untimed; null when the add-on made no window or it was not bound.
std::unique_ptr<QWidget> openWindow(int editorId);

// Opens the reverb window, shows it and gives the milliseconds from
// GP_create to its first paint; negative when no window was made or painted.
double reverbToFirstPaint();
// The same for any editor's window.
double toFirstPaint(int editorId);
// One toFirstPaint per iteration, each its iteration's time, after an
// untimed first opening that makes the pictures the later ones find. Empty,
// and the run skipped, when a window was not made or never painted.
std::vector<double> warmFirstPaints(benchmark::State& state, int editorId);

// Lets the memory task's reports reach the windows and their helpers.
void settle();
// Puts the first voice of the kind's first bank in the edit buffer, settled;
// false when the set has no such voice.
bool loadFirstVoiceOfKind(int kind);
// The 99th percentile of the samples, the one below which 99 in 100 lie, as
// the run's p99_ms counter; nothing when there are none.
void reportPercentile99(benchmark::State& state, std::vector<double> samples);

} // namespace detailbench
