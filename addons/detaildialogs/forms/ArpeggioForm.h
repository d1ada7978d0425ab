#pragma once

#include "addons/detaildialogs/forms/DetailKindsForm.h"
#include "addons/shared/formbuilder/FormTable.h"

#include <array>
#include <cstddef>

// The arpeggio window as data: one page with the type bank popup, the type
// name label and sixteen parameter rows (caption, value box, fader), built at
// their first rectangles; init() moves them to where the window shows them.
namespace ArpeggioForm {

inline constexpr int kWidth = 327;
inline constexpr int kHeight = 335;
inline constexpr const char* kTabWidget = "tabWidget2";
inline constexpr const char* kPage = "tab0";
inline constexpr const char* kBankPopup = "cPullDownMenuARPBank";
inline constexpr const char* kTypeLabel = "cWaveLabel2442";
// Every row widget moves this far down when the window is initialised.
inline constexpr int kRowDrop = 32;

inline constexpr FormKindDefaults kKindDefaults[] = {
    DetailKindDefaults::kOneColumnPopup,
    DetailKindDefaults::kValueBox,
    DetailKindDefaults::kFader,
    DetailKindDefaults::withHotSpot(DetailKindDefaults::kHotspotLabel, {0, 0, 91, 16}),
};

// clang-format off
inline constexpr FormRow kTopRows[] = {
    {FormKind::TabWidget, kTabWidget, nullptr, {0, 0, kWidth, kHeight}},
    {FormKind::TabPage, kPage, kTabWidget, {}, nullptr, kLookNone, {.text = "ARPEGGIO"}},
    {FormKind::Label, "textLabelBank", kPage, {40, 8, 38, 16}, nullptr, kLookNone, {.text = "Bank"}},
    {FormKind::Label, "textLabelARPBank", kPage, {39, 17, 38, 16}, nullptr, kLookNone, {.text = "Bank"}},
    {FormKind::Popup, kBankPopup, kPage, {209, 7, 91, 21}, "00kNormalCommonExtra/kNrmComARPTypeBank",
     kLookStrongFocus | kLookPointingHand},
    {FormKind::Label, "textLabel2425", kPage, {40, 8, 38, 16}, nullptr, kLookNone, {.text = "Type"}},
    {FormKind::HotspotLabel, kTypeLabel, kPage, {90, 8, 91, 16}},
};

// Where init() shows the top widgets; the two "Bank" captions meet.
inline constexpr FormInitAdjustment kTopMoves[] = {
    {"textLabelARPBank", FormAdjustment::Geometry, {40, 8, 38, 16}},
    {kBankPopup, FormAdjustment::Geometry, {90, 8, 91, 16}},
    {"textLabel2425", FormAdjustment::Geometry, {40, 40, 38, 16}},
    {kTypeLabel, FormAdjustment::Geometry, {90, 40, 91, 16}},
};

// Column 1, then column 2, top to bottom; the value box and the fader of a
// row edit one parameter. The "Switch" fader stands six pixels higher. The
// note and velocity limit captions are wide enough for their texts in the
// 10 points the window server gives the window; column 2 starts well right
// of them.
constexpr FormRow kParamRows[] = {
    {FormKind::Label, "textLabel2426", kPage, {15, 40, 80, 16}, nullptr, kLookNone, {.text = "Switch"}},
    {FormKind::TextSlider, "cTextSlider2393", kPage, {20, 56, 60, 16}, "00kNormalCommonExtra/kNrmComARPSw"},
    {FormKind::Fader, "cFader2394", kPage, {90, 50, 55, 16}, "00kNormalCommonExtra/kNrmComARPSw"},
    {FormKind::Label, "textLabel2427", kPage, {15, 72, 80, 16}, nullptr, kLookNone, {.text = "Hold"}},
    {FormKind::TextSlider, "cTextSlider2395", kPage, {20, 88, 60, 16}, "00kNormalCommonExtra/kNrmComARPHold"},
    {FormKind::Fader, "cFader2396", kPage, {90, 88, 55, 16}, "00kNormalCommonExtra/kNrmComARPHold"},
    {FormKind::Label, "textLabel2428", kPage, {15, 104, 80, 16}, nullptr, kLookNone, {.text = "Unit Multiply"}},
    {FormKind::TextSlider, "cTextSlider2397", kPage, {20, 120, 60, 16}, "00kNormalCommonExtra/kNrmComARPUnitMulti"},
    {FormKind::Fader, "cFader2398", kPage, {90, 120, 55, 16}, "00kNormalCommonExtra/kNrmComARPUnitMulti"},
    {FormKind::Label, "textLabel2429", kPage, {15, 136, 100, 16}, nullptr, kLookNone, {.text = "Note Limit Low"}},
    {FormKind::TextSlider, "cTextSlider2399", kPage, {20, 152, 60, 16}, "00kNormalCommonExtra/kNrmComARPNoteLimitLow"},
    {FormKind::Fader, "cFader2400", kPage, {90, 152, 55, 16}, "00kNormalCommonExtra/kNrmComARPNoteLimitLow"},
    {FormKind::Label, "textLabel2430", kPage, {15, 168, 100, 16}, nullptr, kLookNone, {.text = "Note Limit High"}},
    {FormKind::TextSlider, "cTextSlider2401", kPage, {20, 184, 60, 16}, "00kNormalCommonExtra/kNrmComARPNoteLimitHigh"},
    {FormKind::Fader, "cFader2402", kPage, {90, 184, 55, 16}, "00kNormalCommonExtra/kNrmComARPNoteLimitHigh"},
    {FormKind::Label, "textLabel2431", kPage, {15, 200, 110, 16}, nullptr, kLookNone, {.text = "Velocity Limit Low"}},
    {FormKind::TextSlider, "cTextSlider2403", kPage, {20, 216, 60, 16}, "00kNormalCommonExtra/kNrmComARPVeloLimitLow"},
    {FormKind::Fader, "cFader2404", kPage, {90, 216, 55, 16}, "00kNormalCommonExtra/kNrmComARPVeloLimitLow"},
    {FormKind::Label, "textLabel2432", kPage, {15, 232, 110, 16}, nullptr, kLookNone, {.text = "Velocity Limit High"}},
    {FormKind::TextSlider, "cTextSlider2405", kPage, {20, 248, 60, 16}, "00kNormalCommonExtra/kNrmComARPVeloLimitHigh"},
    {FormKind::Fader, "cFader2406", kPage, {90, 248, 55, 16}, "00kNormalCommonExtra/kNrmComARPVeloLimitHigh"},
    {FormKind::Label, "textLabel2433", kPage, {15, 264, 80, 16}, nullptr, kLookNone, {.text = "Swing"}},
    {FormKind::TextSlider, "cTextSlider2407", kPage, {20, 280, 60, 16}, "00kNormalCommonExtra/kNrmComARPSwing"},
    {FormKind::Fader, "cFader2408", kPage, {90, 280, 55, 16}, "00kNormalCommonExtra/kNrmComARPSwing"},
    {FormKind::Label, "textLabel2434", kPage, {170, 40, 80, 16}, nullptr, kLookNone, {.text = "Tempo"}},
    {FormKind::TextSlider, "cTextSlider2409", kPage, {175, 56, 60, 16}, "00kNormalCommonExtra/kNrmComARPTempo"},
    {FormKind::Fader, "cFader2410", kPage, {245, 56, 55, 16}, "00kNormalCommonExtra/kNrmComARPTempo"},
    {FormKind::Label, "textLabel2435", kPage, {170, 72, 80, 16}, nullptr, kLookNone, {.text = "Key Mode"}},
    {FormKind::TextSlider, "cTextSlider2411", kPage, {175, 88, 60, 16}, "00kNormalCommonExtra/kNrmComARPKeyMode"},
    {FormKind::Fader, "cFader2412", kPage, {245, 88, 55, 16}, "00kNormalCommonExtra/kNrmComARPKeyMode"},
    {FormKind::Label, "textLabel2436", kPage, {170, 104, 80, 16}, nullptr, kLookNone, {.text = "Vel Mode"}},
    {FormKind::TextSlider, "cTextSlider2413", kPage, {175, 120, 60, 16}, "00kNormalCommonExtra/kNrmComARPVelMode"},
    {FormKind::Fader, "cFader2414", kPage, {245, 120, 55, 16}, "00kNormalCommonExtra/kNrmComARPVelMode"},
    {FormKind::Label, "textLabel2437", kPage, {170, 136, 100, 16}, nullptr, kLookNone, {.text = "Velocity Rate (%)"}},
    {FormKind::TextSlider, "cTextSlider2415", kPage, {175, 152, 60, 16}, "00kNormalCommonExtra/kNrmComARPVelRate"},
    {FormKind::Fader, "cFader2416", kPage, {245, 152, 55, 16}, "00kNormalCommonExtra/kNrmComARPVelRate"},
    {FormKind::Label, "textLabel2438", kPage, {170, 168, 120, 16}, nullptr, kLookNone, {.text = "Gate Time Rate (%)"}},
    {FormKind::TextSlider, "cTextSlider2417", kPage, {175, 184, 60, 16}, "00kNormalCommonExtra/kNrmComARPGTRate"},
    {FormKind::Fader, "cFader2418", kPage, {245, 184, 55, 16}, "00kNormalCommonExtra/kNrmComARPGTRate"},
    {FormKind::Label, "textLabel2439", kPage, {170, 200, 100, 16}, nullptr, kLookNone, {.text = "ChangeTiming"}},
    {FormKind::TextSlider, "cTextSlider2419", kPage, {175, 216, 60, 16}, "00kNormalCommonExtra/kNrmComARPChangeTiming"},
    {FormKind::Fader, "cFader2420", kPage, {245, 216, 55, 16}, "00kNormalCommonExtra/kNrmComARPChangeTiming"},
    {FormKind::Label, "textLabel2440", kPage, {170, 232, 100, 16}, nullptr, kLookNone, {.text = "Quantize Value"}},
    {FormKind::TextSlider, "cTextSlider2421", kPage, {175, 248, 60, 16}, "00kNormalCommonExtra/kNrmComARPQauntVal"},
    {FormKind::Fader, "cFader2422", kPage, {245, 248, 55, 16}, "00kNormalCommonExtra/kNrmComARPQauntVal"},
    {FormKind::Label, "textLabel2441", kPage, {170, 264, 110, 16}, nullptr, kLookNone, {.text = "QuantizeStrength(%)"}},
    {FormKind::TextSlider, "cTextSlider2423", kPage, {175, 280, 60, 16}, "00kNormalCommonExtra/kNrmComARPQuantStrength"},
    {FormKind::Fader, "cFader2424", kPage, {245, 280, 55, 16}, "00kNormalCommonExtra/kNrmComARPQuantStrength"},
};
// clang-format on

inline constexpr std::size_t kRowCount = std::size(kParamRows) / 3;

// Every row widget at its built place, kRowDrop pixels lower.
inline constexpr auto kRowMoves = [] {
    std::array<FormInitAdjustment, std::size(kParamRows)> moves{};
    for (std::size_t index = 0; index < moves.size(); ++index) {
        const FormRect& built = kParamRows[index].rect;
        moves[index] = {
            kParamRows[index].name, FormAdjustment::Geometry, {built.x, built.y + kRowDrop, built.w, built.h}};
    }
    return moves;
}();

// The rows the window takes out of use: hidden, and their controls unbound.
// clang-format off
inline constexpr FormInitAdjustment kRowsOutOfUse[] = {
    {"textLabel2433", FormAdjustment::Hide},
    {"cTextSlider2407", FormAdjustment::HideUnbind},
    {"cFader2408", FormAdjustment::HideUnbind},
    {"textLabel2439", FormAdjustment::Hide},
    {"cTextSlider2419", FormAdjustment::HideUnbind},
    {"cFader2420", FormAdjustment::HideUnbind},
    {"textLabel2440", FormAdjustment::Hide},
    {"cTextSlider2421", FormAdjustment::HideUnbind},
    {"cFader2422", FormAdjustment::HideUnbind},
    {"textLabel2441", FormAdjustment::Hide},
    {"cTextSlider2423", FormAdjustment::HideUnbind},
    {"cFader2424", FormAdjustment::HideUnbind},
};
// clang-format on

// The value box and fader of every row, in table order.
inline constexpr auto kRowControls = [] {
    std::array<const char*, 2 * kRowCount> controls{};
    std::size_t next = 0;
    for (const FormRow& row : kParamRows)
        if (row.kind != FormKind::Label)
            controls[next++] = row.name;
    return controls;
}();

// A chain that starts with these and runs on through the rows.
template <std::size_t N>
constexpr auto tabChain(const std::array<const char*, N>& head)
{
    std::array<const char*, N + kRowControls.size()> chain{};
    std::size_t next = 0;
    for (const char* name : head)
        chain[next++] = name;
    for (const char* name : kRowControls)
        chain[next++] = name;
    return chain;
}

// The constructor's chain: the tab widget, the type label, then the rows.
inline constexpr auto kConstructorTabChain = tabChain(std::array{kTabWidget, kTypeLabel});
// init() puts the bank popup first. Every control lies on the tab widget's
// page, and Qt 6 chains a widget's descendants right after it, so the tab
// bar leads into the page and the chain inside it is what init() orders.
inline constexpr auto kInitTabChain = tabChain(std::array{kBankPopup, kTypeLabel});

// The arpeggio type and type bank of every voice kind, in binding order;
// never rewritten for the window's own kind.
inline constexpr FormNotifier kNotifiers[] = {
    {"00kNormalCommonExtra/kNrmComARPType", "arpChangedNormal(int)"},
    {"00kDrumCommonExtra/kDrmComARPType", "arpChangedDrum(int)"},
    {"00kPluginCommonExtra/kPlgComARPType", "arpChangedPlugin(int)"},
    {"00kNormalCommonExtra/kNrmComARPTypeBank", "arpChangedNormal(int)"},
    {"00kDrumCommonExtra/kDrmComARPTypeBank", "arpChangedDrum(int)"},
    {"00kPluginCommonExtra/kPlgComARPTypeBank", "arpChangedPlugin(int)"},
};

} // namespace ArpeggioForm
