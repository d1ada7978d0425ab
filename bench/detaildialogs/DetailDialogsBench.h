#pragma once

#include "bench/support/ShippedHub.h"

#include <QWidget>

#include <memory>

class DetailDialogsAddOn;

// What the detail window benches share: the hub on the shipped set with a
// normal voice in its edit buffer, and the add-on made as its factory makes
// it, both set up by the program's main before any benchmark runs.
namespace detailbench {

ShippedHub& hub();
DetailDialogsAddOn& addOn();

// The editors the benches open, by the ids the window server asks for them.
enum Editor { kElement3 = 3, kInsertionEffect1Normal = 5, kReverbNormal = 7, kDrumKeyDetail = 21 };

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

} // namespace detailbench
