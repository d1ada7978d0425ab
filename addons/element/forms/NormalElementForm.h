/*
 * Describes the window as constant tables that NormalElement reads while it is built and bound.
 * Controls are tied together by object name: the rows define the names, and the tab chain,
 * connections and adjustments refer to them as plain text. Parameter addresses link controls,
 * graphs and notifiers to the voice in the same way. The compiler checks none of these strings, so
 * a renamed control, slot or address has to be changed in each table that uses it.
 */
#pragma once

#include "addons/shared/formbuilder/FormKinds.h"
#include "addons/shared/formbuilder/FormTable.h"

// The normal element window as data: its panel frame and controls, the
// settings every control of a kind gets, the graphs the window places over
// the panel, and the connections and adjustments the window makes.
namespace NormalElementForms {

using FormKinds::kBlack;
using FormKinds::kCyan;
using FormKinds::kFocusCyan;

// The window, its size limits and the panel frame share these two numbers. The lowest graphs end
// at 272 + 74 = 346 and the rightmost at 332 + 142 = 474, so both stay inside.
inline constexpr int kWindowWidth = 487;
inline constexpr int kWindowHeight = 359;

// Dials get their range of 0 to 127 here and their rows name none. Text sliders have no maximum
// here, so each row gives its own: 63 for the LFO speed and 127 for the others.
inline constexpr FormKindDefaults kKindDefaults[] = {
    {.kind = FormKind::PageFrame},
    {.kind = FormKind::Dial,
     .focusColor = kFocusCyan,
     .minValue = 0,
     .maxValue = 127,
     .pageStep = 10,
     .transparent = true},
    {.kind = FormKind::OnOffButton},
    FormKinds::kBlackTextPopup,
    {.kind = FormKind::TextSlider,
     .textColor = kCyan,
     .backgroundColor = kBlack,
     .rangeDiv = 1,
     .enableFocusRect = true,
     .greyOnDisable = true,
     .clickStepping = true},
    {.kind = FormKind::HotspotLabel, .greyOnDisable = true, .inverseColorOnFocus = true},
    {.kind = FormKind::StateDisplay},
};

inline constexpr std::uint8_t kHand = kLookPointingHand;
// The popups and the two standalone sliders use this look; the dials and the displays beside them
// use the plain hand.
inline constexpr std::uint8_t kHandFocus = kLookPointingHand | kLookStrongFocus;
inline constexpr const char* kFrame = "MainFrame";
// The number replaces %1, so element 1 gives the same name as kFirstPanel. The results have to
// match names in the table of NormalElementImages.
inline constexpr const char* kPanelPattern = "talvo_normelt_bg_elt%1.png";
inline constexpr const char* kFirstPanel = "talvo_normelt_bg_elt1.png";

// Shared by the three dials. Each dial has a text slider beside it with the same parameter
// address, so a changed address has to be changed in both rows.
inline constexpr FormExtras kKnob{.image = "talvo_knob1states.png", .frameCount = 29, .flags = kFlagFixedSize};

// The controls in creation order; all are children of the panel frame.
inline constexpr FormRow kRows[] = {
    {FormKind::Dial, "filterDial", kFrame, {258, 63, 26, 26}, "FEkNormalElementLFO/kNrmElmLFOFModDepth", kHand, kKnob},
    {FormKind::Dial,
     "amplitudeDial",
     kFrame,
     {341, 63, 26, 26},
     "FEkNormalElementLFO/kNrmElmLFOAModDepth",
     kHand,
     kKnob},
    {FormKind::OnOffButton,
     "detailButton",
     kFrame,
     {436, 106, 40, 11},
     nullptr,
     kLookNone,
     {.image = "talvo_TLV_DETAIL.png", .frameCount = 3, .flags = kFlagCommand, .focusColor = kCyan}},
    {FormKind::StateDisplay, "stateDisplayWidget1", kFrame, {381, 0, 2, 2}},
    {FormKind::Popup, "eqTypePulldown", kFrame, {409, 132, 65, 14}, "FEkNormalElementEQ/kNrmElmEQType", kHandFocus},
    {FormKind::Dial, "pitchDial", kFrame, {176, 63, 26, 26}, "FEkNormalElementLFO/kNrmElmLFOPModDepth", kHand, kKnob},
    {FormKind::TextSlider,
     "pitchDisplay",
     kFrame,
     {150, 69, 24, 13},
     "FEkNormalElementLFO/kNrmElmLFOPModDepth",
     kHand,
     {.flags = kFlagNoBackground, .maxValue = 127}},
    {FormKind::TextSlider,
     "filterDisplay",
     kFrame,
     {232, 69, 24, 13},
     "FEkNormalElementLFO/kNrmElmLFOFModDepth",
     kHand,
     {.maxValue = 127}},
    {FormKind::TextSlider,
     "amplitudeDisplay",
     kFrame,
     {314, 69, 24, 13},
     "FEkNormalElementLFO/kNrmElmLFOAModDepth",
     kHand,
     {.maxValue = 127}},
    {FormKind::TextSlider,
     "keyOnDelaySlider",
     kFrame,
     {92, 101, 38, 14},
     "FEkNormalElementLFO/kNrmElmLFOKeyOnDelayTime",
     kHandFocus,
     {.maxValue = 127}},
    {FormKind::TextSlider,
     "lfoSpeedSlider",
     kFrame,
     {93, 65, 38, 14},
     "FEkNormalElementLFO/kNrmElmLFOSpeed",
     kHandFocus,
     {.maxValue = 63}},
    {FormKind::Popup,
     "keysyncPulldown",
     kFrame,
     {92, 83, 38, 14},
     "FEkNormalElementLFO/kNrmElmLFOKeyOnSync",
     kHandFocus},
    {FormKind::Popup, "waveTypePulldown", kFrame, {92, 47, 38, 14}, "FEkNormalElementLFO/kNrmElmLFOWave", kHandFocus},
    {FormKind::Popup,
     "filterTypePulldown",
     kFrame,
     {247, 132, 65, 14},
     "FEkNormalElementFilter/kNrmElmFilterType",
     kHandFocus},
    {FormKind::HotspotLabel,
     "waveSelectorHotspot",
     kFrame,
     {38, 151, 114, 19},
     nullptr,
     kLookNone,
     {.hotSpot = {0, 0, 114, 19}, .focusColor = kFocusCyan, .textColor = kCyan, .backgroundColor = kBlack}},
    {FormKind::Popup,
     "waveSelectPresetUserPulldown",
     kFrame,
     {90, 131, 65, 14},
     "FEkNormalElement/kNrmElmWaveSelect",
     kHandFocus},
};

// The frame's name is also the parent name in each row, which is how the controls come to lie
// inside it.
inline constexpr FormFrame kPanel{kFrame, {kWindowWidth, kWindowHeight}, FormFrameShape::None, kFirstPanel, kRows};

// The text sliders show their value through this format.
inline constexpr const char* kFormatLabel = "%0.0f";

// The focus order follows the panel by section, LFO first, and differs from the creation order in
// kRows. It names each of the 16 controls once, including the popup that kInitAdjustments hides.
inline constexpr const char* const kTabChain[] = {
    "waveTypePulldown",
    "lfoSpeedSlider",
    "keysyncPulldown",
    "keyOnDelaySlider",
    "pitchDisplay",
    "pitchDial",
    "filterDisplay",
    "filterDial",
    "amplitudeDisplay",
    "amplitudeDial",
    "detailButton",
    "waveSelectPresetUserPulldown",
    "waveSelectorHotspot",
    "filterTypePulldown",
    "eqTypePulldown",
    "stateDisplayWidget1",
};

// Each entry reads control, signal, slot. The slots are virtual, so a click on the detail button
// runs the override when a derived window has one.
inline constexpr FormWindowConnection kWindowConnections[] = {
    {"waveSelectorHotspot", "hotspotClicked()", "waveSelectorClicked()"},
    {"detailButton", "clicked()", "detailButtonClicked()"},
};

// The preset/user wave choice is not offered: the wave name label opens the list.
inline constexpr FormInitAdjustment kInitAdjustments[] = {
    {"waveSelectPresetUserPulldown", FormAdjustment::HideUnbind},
};

// The wave name label answers the left and the right mouse button.
inline constexpr const char* kWaveLabel = "waveSelectorHotspot";
// Qt::LeftButton is 1 and Qt::RightButton is 2, so together they make 3.
inline constexpr int kHotButtons = 3;

// The graphs the window places over the panel, in creation order.
enum class ElementGraph : std::uint8_t { NoteVeloLimit, Envelope, Filter, EQ };
struct GraphRow {
    ElementGraph graph;
    const char* name;
    FormRect rect;
    // Converted to the enumeration of the graph's own class; makeGraph() does not read it for the
    // limit and filter graphs, whose rows hold 0.
    int type; // the envelope's type, the EQ's kind
};
// The window remembers one filter graph and one EQ graph, so a second row of either kind would
// replace the remembered pointer and the type slots would reach only the later one.
inline constexpr GraphRow kGraphs[] = {
    {ElementGraph::NoteVeloLimit, "note_vel_limit", {39, 177, 112, 51}, 0},
    {ElementGraph::Envelope, "pitch_env_edit", {11, 272, 142, 74}, 0},
    {ElementGraph::Envelope, "filter_env_edit", {171, 272, 142, 74}, 3},
    {ElementGraph::Envelope, "amp_env_edit", {332, 272, 142, 74}, 1},
    {ElementGraph::Filter, "filter_edit", {171, 152, 142, 74}, 0},
    {ElementGraph::EQ, "eq_edit", {332, 152, 142, 74}, 0},
};
// The EQ graph's own address: its type.
inline constexpr const char* kEQGraphAddress = "FEkNormalElementEQ/kNrmElmEQType";

// The window's own parameter observers, in creation order.
inline constexpr FormNotifier kWaveNumber{"FEkNormalElement/kNrmElmWaveNumber", "waveNamesChanged()"};
// The popup, the EQ graph and this observer share one address. The slot takes the new value as its
// argument, while waveNamesChanged() takes none and asks its notifier.
inline constexpr FormNotifier kEQType{"FEkNormalElementEQ/kNrmElmEQType", "eqTypeChanged(int)"};
// The filter graph gets no address from the window, so this observer is what passes the chosen
// type on to it.
inline constexpr FormNotifier kFilterType{"FEkNormalElementFilter/kNrmElmFilterType", "filterTypeChanged(int)"};

} // namespace NormalElementForms
