#pragma once

#include "utilities/utilities_global.h"

#include <QSettings>

#include <memory>

namespace NS_Utilities {

// The editor's one settings store: INI format, user scope (a system-wide
// store is not writable by users here). Every reader and writer of the
// editor's settings opens it through editorSettings().
namespace EditorSettingsKeys {
inline constexpr char kOrganisation[] = "veldra";
inline constexpr char kProductPrefix[] = "VORN_DIZ";
inline constexpr char kApplication[] = "VORN_DIZ Talvo Editor";
inline constexpr char kConsoleID[] = "ConsoleID";
inline constexpr char kDumpTransmitInterval[] = "DumpTransmitInterval";
inline constexpr char kVerticalDials[] = "VerticalDials";
inline constexpr char kInPort[] = "InPort";
inline constexpr char kInGuid[] = "InGuid";
inline constexpr char kOutPort[] = "OutPort";
inline constexpr char kOutGuid[] = "OutGuid";
inline constexpr char kInRPort[] = "InRPort";
inline constexpr char kInRGuid[] = "InRGuid";
inline constexpr char kOutRPort[] = "OutRPort";
inline constexpr char kOutRGuid[] = "OutRGuid";
inline constexpr char kMidiCh[] = "MidiCh";
inline constexpr char kVoiceSeachMode[] = "VoiceSeachMode";
} // namespace EditorSettingsKeys

UTILITIES_EXPORT std::unique_ptr<QSettings> editorSettings();

} // namespace NS_Utilities
