/*
 * Describes the drum key window in two constexpr tables: settings per control kind in
 * kKindDefaults, and one row per widget in kRows. A row gives the kind, the object name, the
 * parent's name, the rectangle and, for a bound control, the parameter address; trailing settings
 * carry the text, the flags or the hot spot. Widgets are tied together by name alone, and the row
 * of a parent stands ahead of the rows that name it. The constants before the tables hold the
 * window size and the object names of the tab widget, its pages and the controls around the wave
 * choice.
 */
#pragma once

#include "addons/detaildialogs/forms/DetailKindsForm.h"
#include "addons/shared/formbuilder/FormTable.h"

// The drum key detail window as data: a tab widget filling the window with
// two pages, every control bound to a parameter of the drum key the window
// is assigned to ("FE" stands for that channel). Each value box has a fader
// beside it on the same address and a caption above; 24 captions show their
// address until the window names the parameter.
namespace DrumKeyDetailTables {

// Width in pixels, which the table gives to the tab widget row alone. The rows on the pages carry
// literal coordinates, so a change here moves none of them: the right-hand frames of the parameter
// page start at 160 and are 306 wide, which ends them at 466, 21 short of this width. The
// constructor in DrumKeyDetail.cpp passes 487 as a literal of its own, so both have to change
// together to stay equal.
inline constexpr int kWidth = 487;
// Height in pixels, again used for the tab widget row alone. The widget's tab bar takes its share
// of this height, so a page is lower than 339. The lowest frame of the oscillator page runs from
// 105 to 300 and that of the parameter page from 177 to 297; a row placed further down has to fit
// into what the tab bar leaves of the remaining 39 pixels.
inline constexpr int kHeight = 339;

// Root of the table: its row has a null parent, and both page rows give this name as theirs.
// StandInForm calls its own tab widget "tabWidget", without the digit, so a lookup by object name
// written for one does not find the other.
inline constexpr const char* kTabWidget = "tabWidget2";
// Parent name of the rows on the first page. The page's own rectangle is left empty because a tab
// widget sizes its pages itself. Box, fader and caption are placed by literal numbers, as for the
// pan: the box covers 175 to 235, the fader 245 to 300, and the caption 170 to 300, starting at
// 158, which is 16 above the box at 174. All three repeat the address kDrmKeyPan, so moving the
// control to another parameter means changing three rows.
inline constexpr const char* kOscillator = "tab0";
// Parent name of the rows on the second page, which is divided by four group frames. Each frame's
// title is centred on the frame's top edge: the pitch frame starts at 17, and its title starts at
// 7 and is 20 high, so its middle lies at 17. The titles come after the frames in the table; where
// widgets are created in row order, Qt stacks the later sibling on top and the text stays above
// the line. The captions of coarse and fine tune have fixed text and no address, although their
// boxes and faders are bound.
inline constexpr const char* kParameter = "tab0_2";

// The one control of this named group that is bound through the table, to kDrmKeyWaveType. It ends
// at 116, and the value box for kDrmKeyAssign follows at 120 on the same line; that box is the
// only one in the table without a fader. Like the EQ type popup, its row asks for strong focus.
inline constexpr const char* kWaveTypePopup = "cPullDownMenu2250";
// The row has neither an address nor a text, so what the label shows has to be set by code that
// finds it by this name. Its hot spot starts at 0, 0 and repeats the label's size of 108 by 16, so
// the whole label reacts to a click. The shared settings for this kind leave the hot spot out, so
// each such row has to supply one, and resizing the label means changing both rectangles.
inline constexpr const char* kWaveLabel = "cWaveLabel2252";
// Unbound like the wave label, but 32 high instead of 16, and its hot spot is 32 high to match. It
// reaches down to 97, past the top of the EQ title at 95; the two do not overlap because the title
// ends at 41 across and this label starts at 44.
inline constexpr const char* kVoiceLabel = "cDrumVoiceSelect2253";
// The row of this caption spells the name out as a literal instead of using the constant, and so
// do the rows of the next two captions. A rename has to be made in both places, or a lookup
// through the constant no longer finds the widget.
inline constexpr const char* kWaveCaption = "textLabel2288";
// Caption of the taller voice label. It starts at 71 and is 16 high, so its middle lies at 79,
// close to the middle of the label at 81.
inline constexpr const char* kVoiceCaption = "textLabel2289";
// Caption of the line that holds the wave type popup and the box beside it, all three starting at
// 15. Its row closes the oscillator page in the table although it stands at the top of the window.
// The text is fixed and has no address, so a parameter's name does not replace it.
inline constexpr const char* kTypeCaption = "textLabel2308";

// The fader's orientation is its first setting, given 0: horizontal.
inline constexpr FormKindDefaults kKindDefaults[] = {
    DetailKindDefaults::kValueBox,
    DetailKindDefaults::kFader,
    DetailKindDefaults::kOneColumnPopup,
    DetailKindDefaults::kHotspotLabel,
};

// clang-format off
inline constexpr FormRow kRows[] = {
    {FormKind::TabWidget, kTabWidget, nullptr, {0, 0, kWidth, kHeight}},
    {FormKind::TabPage, kOscillator, kTabWidget, {}, nullptr, kLookNone, {.text = "OSCILLATOR"}},
    {FormKind::Popup, kWaveTypePopup, kOscillator, {44, 15, 72, 16}, "FEkDrumKey/kDrmKeyWaveType", kLookStrongFocus},
    {FormKind::TextSlider, "cTextSlider2251", kOscillator, {120, 15, 32, 16}, "FEkDrumKey/kDrmKeyAssign"},
    {FormKind::HotspotLabel, kWaveLabel, kOscillator, {44, 42, 108, 16}, nullptr, kLookNone, {.hotSpot = {0, 0, 108, 16}}},
    {FormKind::HotspotLabel, kVoiceLabel, kOscillator, {44, 65, 108, 32}, nullptr, kLookNone, {.hotSpot = {0, 0, 108, 32}}},
    {FormKind::GroupFrame, "line2254", kOscillator, {8, 105, 147, 195}},
    {FormKind::Popup, "cPullDownMenu2255", kOscillator, {85, 110, 60, 16}, "FEkDrumKeyEQ/kDrmKeyEQType", kLookStrongFocus},
    {FormKind::TextSlider, "cTextSlider2256", kOscillator, {20, 142, 60, 16}, "FEkDrumKeyEQ/kDrmKeyEQ1Freq"},
    {FormKind::Fader, "cFader2257", kOscillator, {90, 142, 55, 16}, "FEkDrumKeyEQ/kDrmKeyEQ1Freq"},
    {FormKind::TextSlider, "cTextSlider2258", kOscillator, {20, 174, 60, 16}, "FEkDrumKeyEQ/kDrmKeyEQ1Gain"},
    {FormKind::Fader, "cFader2259", kOscillator, {90, 174, 55, 16}, "FEkDrumKeyEQ/kDrmKeyEQ1Gain"},
    {FormKind::TextSlider, "cTextSlider2260", kOscillator, {20, 206, 60, 16}, "FEkDrumKeyEQ/kDrmKeyEQ2Freq"},
    {FormKind::Fader, "cFader2261", kOscillator, {90, 206, 55, 16}, "FEkDrumKeyEQ/kDrmKeyEQ2Freq"},
    {FormKind::TextSlider, "cTextSlider2262", kOscillator, {20, 238, 60, 16}, "FEkDrumKeyEQ/kDrmKeyEQ2Gain"},
    {FormKind::Fader, "cFader2263", kOscillator, {90, 237, 55, 16}, "FEkDrumKeyEQ/kDrmKeyEQ2Gain"},
    {FormKind::TextSlider, "cTextSlider2264", kOscillator, {20, 270, 60, 16}, "FEkDrumKeyEQ/kDrmKeyEQResonance"},
    {FormKind::Fader, "cFader2265", kOscillator, {90, 270, 55, 16}, "FEkDrumKeyEQ/kDrmKeyEQResonance"},
    {FormKind::TextSlider, "cTextSlider2266", kOscillator, {175, 36, 60, 16}, "FEkDrumKeyAmplitude/kDrmKeyLevel"},
    {FormKind::Fader, "cFader2267", kOscillator, {245, 36, 55, 16}, "FEkDrumKeyAmplitude/kDrmKeyLevel"},
    {FormKind::TextSlider, "cTextSlider2268", kOscillator, {175, 68, 60, 16}, "FEkDrumKey/kDrmKeyInsEffSwitch"},
    {FormKind::Fader, "cFader2269", kOscillator, {245, 68, 55, 16}, "FEkDrumKey/kDrmKeyInsEffSwitch"},
    {FormKind::TextSlider, "cTextSlider2270", kOscillator, {175, 174, 60, 16}, "FEkDrumKey/kDrmKeyPan"},
    {FormKind::Fader, "cFader2271", kOscillator, {245, 174, 55, 16}, "FEkDrumKey/kDrmKeyPan"},
    {FormKind::TextSlider, "cTextSlider2272", kOscillator, {175, 206, 60, 16}, "FEkDrumKey/kDrmKeyAlternatePan"},
    {FormKind::Fader, "cFader2273", kOscillator, {245, 206, 55, 16}, "FEkDrumKey/kDrmKeyAlternatePan"},
    {FormKind::TextSlider, "cTextSlider2274", kOscillator, {175, 238, 60, 16}, "FEkDrumKey/kDrmKeyRandomPan"},
    {FormKind::Fader, "cFader2275", kOscillator, {245, 238, 55, 16}, "FEkDrumKey/kDrmKeyRandomPan"},
    {FormKind::TextSlider, "cTextSlider2276", kOscillator, {175, 270, 60, 16}, "FEkDrumKey/kDrmKeyOutputSelect"},
    {FormKind::Fader, "cFader2277", kOscillator, {245, 270, 55, 16}, "FEkDrumKey/kDrmKeyOutputSelect"},
    {FormKind::TextSlider, "cTextSlider2278", kOscillator, {330, 36, 60, 16}, "FEkDrumKey/kDrmKeyReverbSend"},
    {FormKind::Fader, "cFader2279", kOscillator, {400, 36, 55, 16}, "FEkDrumKey/kDrmKeyReverbSend"},
    {FormKind::TextSlider, "cTextSlider2280", kOscillator, {330, 68, 60, 16}, "FEkDrumKey/kDrmKeyChorusSend"},
    {FormKind::Fader, "cFader2281", kOscillator, {400, 68, 55, 16}, "FEkDrumKey/kDrmKeyChorusSend"},
    {FormKind::TextSlider, "cTextSlider2282", kOscillator, {329, 174, 60, 16}, "FEkDrumKey/kDrmKeyAssignMode"},
    {FormKind::Fader, "cFader2283", kOscillator, {400, 174, 55, 16}, "FEkDrumKey/kDrmKeyAssignMode"},
    {FormKind::TextSlider, "cTextSlider2284", kOscillator, {329, 206, 60, 16}, "FEkDrumKey/kDrmKeyRcvNoteOff"},
    {FormKind::Fader, "cFader2285", kOscillator, {400, 206, 55, 16}, "FEkDrumKey/kDrmKeyRcvNoteOff"},
    {FormKind::TextSlider, "cTextSlider2286", kOscillator, {329, 238, 60, 16}, "FEkDrumKey/kDrmKeyAlternateGroup"},
    {FormKind::Fader, "cFader2287", kOscillator, {400, 238, 55, 16}, "FEkDrumKey/kDrmKeyAlternateGroup"},
    {FormKind::Label, "textLabel2288", kOscillator, {8, 42, 33, 16}, nullptr, kLookNone, {.text = "Wave"}},
    {FormKind::Label, "textLabel2289", kOscillator, {8, 71, 32, 16}, nullptr, kLookNone, {.text = "Voice"}},
    {FormKind::Label, "textLabel2290", kOscillator, {18, 95, 23, 20}, nullptr, kLookNone, {.text = "EQ"}},
    {FormKind::Label, "textLabel2292", kOscillator, {15, 126, 130, 16}, "FEkDrumKeyEQ/kDrmKeyEQ1Freq", kLookNone, {.flags = kFlagAddressText}},
    {FormKind::Label, "textLabel2293", kOscillator, {15, 158, 130, 16}, "FEkDrumKeyEQ/kDrmKeyEQ1Gain", kLookNone, {.flags = kFlagAddressText}},
    {FormKind::Label, "textLabel2294", kOscillator, {15, 190, 130, 16}, "FEkDrumKeyEQ/kDrmKeyEQ2Freq", kLookNone, {.flags = kFlagAddressText}},
    {FormKind::Label, "textLabel2295", kOscillator, {15, 222, 130, 16}, "FEkDrumKeyEQ/kDrmKeyEQ2Gain", kLookNone, {.flags = kFlagAddressText}},
    {FormKind::Label, "textLabel2296", kOscillator, {15, 254, 130, 16}, "FEkDrumKeyEQ/kDrmKeyEQResonance", kLookNone, {.flags = kFlagAddressText}},
    {FormKind::Label, "textLabel2297", kOscillator, {170, 158, 130, 16}, "FEkDrumKey/kDrmKeyPan", kLookNone, {.flags = kFlagAddressText}},
    {FormKind::Label, "textLabel2298", kOscillator, {170, 190, 130, 16}, "FEkDrumKey/kDrmKeyAlternatePan", kLookNone, {.flags = kFlagAddressText}},
    {FormKind::Label, "textLabel2299", kOscillator, {170, 222, 130, 16}, "FEkDrumKey/kDrmKeyRandomPan", kLookNone, {.flags = kFlagAddressText}},
    {FormKind::Label, "textLabel2300", kOscillator, {170, 254, 130, 16}, "FEkDrumKey/kDrmKeyOutputSelect", kLookNone, {.flags = kFlagAddressText}},
    {FormKind::Label, "textLabel2301", kOscillator, {170, 20, 130, 16}, nullptr, kLookNone, {.text = "Level"}},
    {FormKind::Label, "textLabel2302", kOscillator, {170, 52, 130, 16}, nullptr, kLookNone, {.text = "Insertion Effect"}},
    {FormKind::Label, "textLabel2303", kOscillator, {325, 20, 130, 16}, "FEkDrumKey/kDrmKeyReverbSend", kLookNone, {.flags = kFlagAddressText}},
    {FormKind::Label, "textLabel2304", kOscillator, {325, 52, 130, 16}, "FEkDrumKey/kDrmKeyChorusSend", kLookNone, {.flags = kFlagAddressText}},
    {FormKind::Label, "textLabel2305", kOscillator, {325, 157, 130, 16}, "FEkDrumKey/kDrmKeyAssignMode", kLookNone, {.flags = kFlagAddressText}},
    {FormKind::Label, "textLabel2306", kOscillator, {325, 190, 130, 16}, "FEkDrumKey/kDrmKeyRcvNoteOff", kLookNone, {.flags = kFlagAddressText}},
    {FormKind::Label, "textLabel2307", kOscillator, {325, 222, 141, 16}, "FEkDrumKey/kDrmKeyAlternateGroup", kLookNone, {.flags = kFlagAddressText}},
    {FormKind::Label, "textLabel2308", kOscillator, {8, 15, 29, 16}, nullptr, kLookNone, {.text = "Type"}},
    {FormKind::TabPage, kParameter, kTabWidget, {}, nullptr, kLookNone, {.text = "PARAMETER"}},
    {FormKind::GroupFrame, "line2310", kParameter, {8, 17, 147, 120}},
    {FormKind::GroupFrame, "line2311", kParameter, {160, 17, 306, 120}},
    {FormKind::GroupFrame, "line2312", kParameter, {8, 177, 147, 120}},
    {FormKind::GroupFrame, "line2313", kParameter, {160, 177, 306, 120}},
    {FormKind::TextSlider, "cTextSlider2314", kParameter, {20, 46, 60, 16}, "FEkDrumKeyPitch/kDrmKeyCoarseTune"},
    {FormKind::Fader, "cFader2315", kParameter, {90, 46, 55, 16}, "FEkDrumKeyPitch/kDrmKeyCoarseTune"},
    {FormKind::TextSlider, "cTextSlider2316", kParameter, {20, 78, 60, 16}, "FEkDrumKeyPitch/kDrmKeyFineTune"},
    {FormKind::Fader, "cFader2317", kParameter, {90, 78, 55, 16}, "FEkDrumKeyPitch/kDrmKeyFineTune"},
    {FormKind::TextSlider, "cTextSlider2318", kParameter, {20, 110, 60, 16}, "FEkDrumKeyPitch/kDrmKeyVeloPitchSens"},
    {FormKind::Fader, "cFader2319", kParameter, {90, 110, 55, 16}, "FEkDrumKeyPitch/kDrmKeyVeloPitchSens"},
    {FormKind::TextSlider, "cTextSlider2320", kParameter, {20, 206, 60, 16}, "FEkDrumKeyAmplitude/kDrmKeyLevelVeloSens"},
    {FormKind::Fader, "cFader2321", kParameter, {90, 205, 55, 16}, "FEkDrumKeyAmplitude/kDrmKeyLevelVeloSens"},
    {FormKind::TextSlider, "cTextSlider2322", kParameter, {175, 46, 60, 16}, "FEkDrumKeyFilter/kDrmKeyFilterCutoffFreq"},
    {FormKind::Fader, "cFader2323", kParameter, {245, 46, 55, 16}, "FEkDrumKeyFilter/kDrmKeyFilterCutoffFreq"},
    {FormKind::TextSlider, "cTextSlider2324", kParameter, {175, 78, 60, 16}, "FEkDrumKeyFilter/kDrmKeyFilterCutoffVeloSens"},
    {FormKind::Fader, "cFader2325", kParameter, {245, 78, 55, 16}, "FEkDrumKeyFilter/kDrmKeyFilterCutoffVeloSens"},
    {FormKind::TextSlider, "cTextSlider2326", kParameter, {175, 110, 60, 16}, "FEkDrumKeyFilter/kDrmKeyFilterResonance"},
    {FormKind::Fader, "cFader2327", kParameter, {245, 110, 55, 16}, "FEkDrumKeyFilter/kDrmKeyFilterResonance"},
    {FormKind::TextSlider, "cTextSlider2328", kParameter, {330, 46, 60, 16}, "FEkDrumKeyFilter/kDrmKeyHPFCutoffFreq"},
    {FormKind::Fader, "cFader2329", kParameter, {400, 46, 55, 16}, "FEkDrumKeyFilter/kDrmKeyHPFCutoffFreq"},
    {FormKind::TextSlider, "cTextSlider2330", kParameter, {175, 206, 60, 16}, "FEkDrumKeyAmplitude/kDrmKeyAEGAttackTime"},
    {FormKind::Fader, "cFader2331", kParameter, {245, 206, 55, 16}, "FEkDrumKeyAmplitude/kDrmKeyAEGAttackTime"},
    {FormKind::TextSlider, "cTextSlider2332", kParameter, {175, 238, 60, 16}, "FEkDrumKeyAmplitude/kDrmKeyAEGDecay1Time"},
    {FormKind::Fader, "cFader2333", kParameter, {245, 238, 55, 16}, "FEkDrumKeyAmplitude/kDrmKeyAEGDecay1Time"},
    {FormKind::TextSlider, "cTextSlider2334", kParameter, {175, 270, 60, 16}, "FEkDrumKeyAmplitude/kDrmKeyAEGDecay2Time"},
    {FormKind::Fader, "cFader2335", kParameter, {245, 270, 55, 16}, "FEkDrumKeyAmplitude/kDrmKeyAEGDecay2Time"},
    {FormKind::TextSlider, "cTextSlider2336", kParameter, {330, 238, 60, 16}, "FEkDrumKeyAmplitude/kDrmKeyAEGDecay1Level"},
    {FormKind::Fader, "cFader2337", kParameter, {400, 238, 55, 16}, "FEkDrumKeyAmplitude/kDrmKeyAEGDecay1Level"},
    {FormKind::Label, "textLabel2338", kParameter, {18, 7, 31, 20}, nullptr, kLookNone, {.text = "Pitch"}},
    {FormKind::Label, "textLabel2339", kParameter, {170, 7, 32, 20}, nullptr, kLookNone, {.text = "Filter"}},
    {FormKind::Label, "textLabel2340", kParameter, {18, 167, 58, 20}, nullptr, kLookNone, {.text = "Amplitude"}},
    {FormKind::Label, "textLabel2341", kParameter, {170, 167, 77, 20}, nullptr, kLookNone, {.text = "AmplitudeEG"}},
    {FormKind::Label, "textLabel2342", kParameter, {15, 30, 130, 16}, nullptr, kLookNone, {.text = "Coarse Tune"}},
    {FormKind::Label, "textLabel2343", kParameter, {15, 62, 130, 16}, nullptr, kLookNone, {.text = "Fine Tune"}},
    {FormKind::Label, "textLabel2344", kParameter, {15, 94, 130, 16}, "FEkDrumKeyPitch/kDrmKeyVeloPitchSens", kLookNone, {.flags = kFlagAddressText}},
    {FormKind::Label, "textLabel2345", kParameter, {15, 190, 130, 16}, "FEkDrumKeyAmplitude/kDrmKeyLevelVeloSens", kLookNone, {.flags = kFlagAddressText}},
    {FormKind::Label, "textLabel2346", kParameter, {170, 30, 130, 16}, "FEkDrumKeyFilter/kDrmKeyFilterCutoffFreq", kLookNone, {.flags = kFlagAddressText}},
    {FormKind::Label, "textLabel2347", kParameter, {170, 62, 130, 16}, "FEkDrumKeyFilter/kDrmKeyFilterCutoffVeloSens", kLookNone, {.flags = kFlagAddressText}},
    {FormKind::Label, "textLabel2348", kParameter, {170, 94, 130, 16}, "FEkDrumKeyFilter/kDrmKeyFilterResonance", kLookNone, {.flags = kFlagAddressText}},
    {FormKind::Label, "textLabel2349", kParameter, {170, 190, 130, 16}, "FEkDrumKeyAmplitude/kDrmKeyAEGAttackTime", kLookNone, {.flags = kFlagAddressText}},
    {FormKind::Label, "textLabel2350", kParameter, {170, 222, 130, 16}, "FEkDrumKeyAmplitude/kDrmKeyAEGDecay1Time", kLookNone, {.flags = kFlagAddressText}},
    {FormKind::Label, "textLabel2351", kParameter, {170, 254, 130, 16}, "FEkDrumKeyAmplitude/kDrmKeyAEGDecay2Time", kLookNone, {.flags = kFlagAddressText}},
    {FormKind::Label, "textLabel2352", kParameter, {325, 30, 130, 16}, "FEkDrumKeyFilter/kDrmKeyHPFCutoffFreq", kLookNone, {.flags = kFlagAddressText}},
    {FormKind::Label, "textLabel2353", kParameter, {325, 222, 130, 16}, "FEkDrumKeyAmplitude/kDrmKeyAEGDecay1Level", kLookNone, {.flags = kFlagAddressText}},
};
// clang-format on

} // namespace DrumKeyDetailTables
