#pragma once

#include "bench/support/PaintCounter.h"
#include "bench/support/ShippedHub.h"

#include <QWidget>

#include <benchmark/benchmark.h>

#include <memory>

class LFOAddOn;

// What the LFO benches share: the hub on the shipped set and the add-on made
// as its factory makes it, both set up by the program's main before any
// benchmark runs.
namespace lfobench {

ShippedHub& hub();
LFOAddOn& addOn();

// The add-on's editors, by the ids the window server asks for them.
enum Editor { kCommonWindow = 1, kDrumWindow = 2, kPluginWindow = 3, kUserLFOWindow = 4 };

// Runs the program for one cold sample of an editor: the switch, "=" and the
// editor id.
inline constexpr char kColdSampleSwitch[] = "--one-cold-sample";

// Loads the first voice of the kind the editor edits into the edit buffer;
// false when the shipped set has none.
bool loadVoiceFor(int editorId);

// Opens the editor's window as the component does (GP_create, then
// EX_postInitialize with the hub's memory interface) and gives the time it
// took; the caller deletes the window, outside the timed region. Null when
// the add-on made none.
std::unique_ptr<QWidget> openWindow(int editorId, double& millis);

// The editor's window opened on a voice of the kind it edits, untimed; null,
// with the run skipped, when the shipped set has none.
std::unique_ptr<QWidget> openOnVoice(benchmark::State& state, int editorId);

} // namespace lfobench
