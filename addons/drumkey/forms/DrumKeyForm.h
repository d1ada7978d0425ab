/*
 * Constant tables from which FormBuilder and DrumKey build and wire the window. Controls are tied
 * together by name: connections, tab chain and slots find them by the strings in kRows, so a
 * renamed control must be renamed in all of them. The window connections are made once during
 * construction, while the detail connection and the notifiers are handled at each binding. The
 * three insertion effect buttons share one address and differ in radioValue, where 0 is the thru
 * setting that outputChanged tests for.
 */
#pragma once

#include "addons/shared/formbuilder/FormKinds.h"
#include "addons/shared/formbuilder/FormTable.h"

// The drum key window as data: its frame and controls, the settings every
// control of a kind gets, the connections the form makes and its tab order.
// Every bound address is an "FE" address: it follows the current drum key.
namespace DrumKeyForms {

using FormKinds::kBlack;
using FormKinds::kCyan;
using FormKinds::kFocusCyan;

// Used for the window's fixed size and for the frame, so the two stay equal. The background
// picture and all the rectangles below are laid out for this size.
inline constexpr int kWindowWidth = 638;
inline constexpr int kWindowHeight = 372;

// Both the frame's own name and the parent name in the rows; the radio buttons name their group as
// parent instead.
inline constexpr const char* kFrame = "frame";

// Settings shared by the controls of one kind, so a row states only what differs, as the detail
// button does with its focus color. Fields not named here keep the default of FormKindDefaults.
// The designated names must stay in that type's declaration order, or the table does not compile.
inline constexpr FormKindDefaults kKindDefaults[] = {
    {.kind = FormKind::PageFrame},
    {.kind = FormKind::Group},
    {.kind = FormKind::Dial,
     .textColor = kBlack,
     .backgroundColor = kBlack,
     .focusColor = kFocusCyan,
     .minValue = 0,
     .maxValue = 127,
     .pageStep = 10,
     .tableId = 0,
     .backgroundOriginSelf = true,
     .numberToolTip = true,
     .transparent = true},
    {.kind = FormKind::OnOffButton},
    FormKinds::kBlackTextPopup,
    {.kind = FormKind::TextSlider,
     .textColor = kCyan,
     .rangeDiv = 1,
     .tableId = 0,
     .enableFocusRect = true,
     .greyOnDisable = true,
     .useTableId = true,
     .clickStepping = true},
    {.kind = FormKind::RadioButton},
    {.kind = FormKind::PixmapSwitcher, .backgroundOriginSelf = true},
    {.kind = FormKind::HotspotLabel,
     .textColor = kCyan,
     .backgroundColor = kBlack,
     .focusColor = kFocusCyan,
     .hotSpot = {0, 0, 82, 34},
     .greyOnDisable = true,
     .inverseColorOnFocus = true},
    {.kind = FormKind::Label, .textColor = kFocusCyan, .backgroundColor = kBlack},
};

// Flag bits joined into one byte, so a control takes strong focus, the hand cursor and the font
// setting from a single value.
inline constexpr std::uint8_t kDialLook = kLookStrongFocus | kLookPointingHand | kLookHelvetica;
// Holds the same bits as kDialLook under its own name, so a change here affects the popups and
// leaves the dials alone.
inline constexpr std::uint8_t kPopupLook = kLookStrongFocus | kLookPointingHand | kLookHelvetica;
// Shared by all the dial rows. The frame count must match the picture, because a strip is divided
// by it: another strip needs both values changed.
inline constexpr FormExtras kKnob{.image = "talvo_knob1states.png", .frameCount = 29};

// The frame's controls in creation order: dials, then the rest as the window
// builds them.
// clang-format off
inline constexpr FormRow kRows[] = {
    {FormKind::Dial, "DrumKeyPitchVelocity", kFrame, {191, 88, 26, 26}, "FEkDrumKeyPitch/kDrmKeyVeloPitchSens", kDialLook, kKnob},
    {FormKind::Dial, "DrumKeyPitchFine", kFrame, {237, 88, 26, 26}, "FEkDrumKeyPitch/kDrmKeyFineTune", kDialLook, kKnob},
    {FormKind::Dial, "DrumKeyPitchCoarse", kFrame, {191, 125, 26, 26}, "FEkDrumKeyPitch/kDrmKeyCoarseTune", kDialLook, kKnob},
    {FormKind::Dial, "DrumKeyFilterVelocity", kFrame, {311, 88, 26, 26}, "FEkDrumKeyFilter/kDrmKeyFilterCutoffVeloSens", kDialLook, kKnob},
    {FormKind::Dial, "DrumKeyFilterReso", kFrame, {357, 88, 26, 26}, "FEkDrumKeyFilter/kDrmKeyFilterResonance", kDialLook, kKnob},
    {FormKind::Dial, "DrumKeyFilterCutOff", kFrame, {311, 125, 26, 26}, "FEkDrumKeyFilter/kDrmKeyFilterCutoffFreq", kDialLook, kKnob},
    {FormKind::Dial, "DrumKeyFilterHPF", kFrame, {357, 125, 26, 26}, "FEkDrumKeyFilter/kDrmKeyHPFCutoffFreq", kDialLook, kKnob},
    {FormKind::Dial, "DrumKeyAmplitudeVelocity", kFrame, {453, 88, 26, 26}, "FEkDrumKeyAmplitude/kDrmKeyLevelVeloSens", kDialLook, kKnob},
    {FormKind::Dial, "DrumKeyLevel", kFrame, {37, 318, 26, 26}, "FEkDrumKeyAmplitude/kDrmKeyLevel", kDialLook, kKnob},
    {FormKind::Dial, "DrumKeyPan", kFrame, {83, 318, 26, 26}, "FEkDrumKey/kDrmKeyPan", kDialLook, kKnob},
    {FormKind::Dial, "DrumKeyRandomPan", kFrame, {129, 318, 26, 26}, "FEkDrumKey/kDrmKeyRandomPan", kDialLook, kKnob},
    {FormKind::Dial, "DrumKeyAlterPan", kFrame, {173, 318, 26, 26}, "FEkDrumKey/kDrmKeyAlternatePan", kDialLook, kKnob},
    {FormKind::Dial, "DrumKeyReverb", kFrame, {436, 318, 26, 26}, "FEkDrumKey/kDrmKeyReverbSend", kDialLook, kKnob},
    {FormKind::Dial, "DrumKeyChorus", kFrame, {482, 318, 26, 26}, "FEkDrumKey/kDrmKeyChorusSend", kDialLook, kKnob},
    {FormKind::OnOffButton, "cOnOffButtonDrumKeyDetail", kFrame, {586, 150, 40, 11}, nullptr, kLookStrongFocus, {.image = "talvo_TLV_DETAIL.png", .frameCount = 3, .flags = kFlagToggle | kFlagCommand, .focusColor = kCyan}},
    {FormKind::Popup, "CPullDownMenuDrumKeyWaveType", kFrame, {44, 96, 107, 15}, "FEkDrumKey/kDrmKeyWaveType", kPopupLook},
    {FormKind::HotspotLabel, "cHotspotLabelDrumKeyVoiceType", kFrame, {44, 135, 107, 25}, nullptr, kLookPointingHand},
    {FormKind::Popup, "CPullDownMenuDrumKeyRcvNote", kFrame, {92, 203, 40, 14}, "FEkDrumKey/kDrmKeyRcvNoteOff", kPopupLook},
    {FormKind::Popup, "CPullDownMenuDrumEQType", kFrame, {562, 177, 60, 15}, "FEkDrumKeyEQ/kDrmKeyEQType", kPopupLook},
    {FormKind::Label, "DrumKeyNoteLabel", kFrame, {32, 39, 28, 14}, nullptr, kLookNone, {.text = "C 0"}},
    {FormKind::OnOffButton, "cOnOffButtonDrumKeySw", kFrame, {131, 80, 22, 11}, "FEkDrumKey/kDrmKeyAssign", kLookPointingHand, {.image = "talvo_TLV_OFF.png", .frameCount = 3}},
    {FormKind::HotspotLabel, "cHotspotLabelDrumKeyWave", kFrame, {44, 115, 107, 15}, nullptr, kLookPointingHand},
    {FormKind::Popup, "CPullDownMenuDrumKeyKeyAssign", kFrame, {92, 226, 40, 14}, "FEkDrumKey/kDrmKeyAssignMode", kPopupLook},
    {FormKind::TextSlider, "cTextSliderDrumKeyAlternateGroup", kFrame, {95, 248, 33, 15}, "FEkDrumKey/kDrmKeyAlternateGroup", kLookStrongFocus | kLookHelvetica},
    {FormKind::Group, "buttonGroupInsEfSw", kFrame, {286, 324, 105, 13}, nullptr, kLookNone, {.text = "buttonGroup1"}},
    {FormKind::RadioButton, "InsEffA", "buttonGroupInsEfSw", {0, 0, 35, 13}, "FEkDrumKey/kDrmKeyInsEffSwitch", kLookStrongFocus | kLookPointingHand, {.image = "talvo_TLV_EF1.png", .frameCount = 3, .radioValue = 1}},
    {FormKind::RadioButton, "InsEffB", "buttonGroupInsEfSw", {35, 0, 35, 13}, "FEkDrumKey/kDrmKeyInsEffSwitch", kLookStrongFocus | kLookPointingHand, {.image = "talvo_TLV_EF2.png", .frameCount = 3, .radioValue = 2}},
    {FormKind::RadioButton, "InsEffThru", "buttonGroupInsEfSw", {70, 0, 35, 13}, "FEkDrumKey/kDrmKeyInsEffSwitch", kLookStrongFocus | kLookPointingHand, {.image = "talvo_TLV_THRU.png", .frameCount = 3, .radioValue = 0}},
    {FormKind::Popup, "CPullDownMenuDrumKeyOutput", kFrame, {213, 324, 42, 14}, "FEkDrumKey/kDrmKeyOutputSelect", kPopupLook},
    {FormKind::PixmapSwitcher, "cPixmapSwitcherOutput", kFrame, {260, 320, 26, 39}, nullptr, kLookNone, {.image = "talvo_drumkey_inseff.png", .frameCount = 2}},
};
// clang-format on

// The window's one frame: it carries the background, on which the section
// titles and captions are painted, and every control.
inline constexpr FormFrame kFrameForm{
    kFrame, {kWindowWidth, kWindowHeight}, FormFrameShape::StyledPanelRaised, "talvo_TLV_DrumKey.png", kRows};

// Signatures are plain strings matched at run time, so a misspelt or renamed slot compiles and
// then fails to connect. They carry no SIGNAL or SLOT digit. The slots are members of DrumKey, and
// those of the two menus take the new selection as their int.
inline constexpr FormWindowConnection kWindowConnections[] = {
    {"cHotspotLabelDrumKeyWave", "hotspotClicked()", "cHotspotLabelDrumKeyWave_hotspotClicked()"},
    {"cHotspotLabelDrumKeyVoiceType", "hotspotClicked()", "cHotspotLabelDrumKeyVoiceType_hotspotClicked()"},
    {"CPullDownMenuDrumKeyWaveType", "selectionChanged(int)", "CPullDownMenuDrumKeyWaveType_valueChanged(int)"},
    {"CPullDownMenuDrumKeyOutput", "selectionChanged(int)", "CPullDownMenuDrumKeyKeyOutput_valueChanged(int)"},
};

// Made by connectMemAPI, which binds the window first.
inline constexpr FormWindowConnection kDetailConnection[] = {
    {"cOnOffButtonDrumKeyDetail", "clicked()", "slotDetailButtonClicked()"},
};

// Focus order, which differs from the creation order in kRows: the detail button, created before
// the popups, comes after the amplitude dial here. Keep the key switch first, since makeKeyboard
// puts the keyboard directly before it. Labels that take no input, the group and the routing
// picture are left out.
inline constexpr const char* kTabChain[] = {
    "cOnOffButtonDrumKeySw",
    "CPullDownMenuDrumKeyWaveType",
    "cHotspotLabelDrumKeyWave",
    "cHotspotLabelDrumKeyVoiceType",
    "DrumKeyPitchVelocity",
    "DrumKeyPitchFine",
    "DrumKeyPitchCoarse",
    "DrumKeyFilterVelocity",
    "DrumKeyFilterReso",
    "DrumKeyFilterCutOff",
    "DrumKeyFilterHPF",
    "DrumKeyAmplitudeVelocity",
    "cOnOffButtonDrumKeyDetail",
    "CPullDownMenuDrumKeyRcvNote",
    "CPullDownMenuDrumKeyKeyAssign",
    "cTextSliderDrumKeyAlternateGroup",
    "CPullDownMenuDrumEQType",
    "DrumKeyLevel",
    "DrumKeyPan",
    "DrumKeyRandomPan",
    "DrumKeyAlterPan",
    "CPullDownMenuDrumKeyOutput",
    "InsEffA",
    "InsEffB",
    "InsEffThru",
    "DrumKeyReverb",
    "DrumKeyChorus",
};

// The two labels that open a selection window when clicked; DrumKey::init gives them the button
// mask below.
inline constexpr const char* kHotButtons[] = {"cHotspotLabelDrumKeyVoiceType", "cHotspotLabelDrumKeyWave"};
// Qt::LeftButton is 1 and Qt::RightButton is 2, which add up to 3; DrumKey::init casts the number
// to Qt::MouseButtons.
inline constexpr int kHotButtonState = 3; // left or right

// The parameter observers connectMemAPI makes, in this order.
inline constexpr FormNotifier kNotifiers[] = {
    {"FEkDrumKey/kDrmKeyWaveNumber", "waveChanged(int)"},
    {"FEkDrumKey/kDrmKeyWaveType", "waveTypeChanged(int)"},
    {"FEkDrumKey/kDrmKeyVoiceNumber", "voiceChanged(int)"},
    {"FEkDrumKeyEQ/kDrmKeyEQType", "eqTypeChanged(int)"},
    {"FEkDrumKey/kDrmKeyInsEffSwitch", "outputChanged(int)"},
    {"FEkDrumKey/kDrmKeyOutputSelect", "outputChanged(int)"},
    {"FEkDrumKey/kDrmKeyAlternateGroup", "alternateGroupChanged(int)"},
};

// The on-screen keyboard: its picture and place, and the notes of the drum
// keys C 0 to C 6.
inline constexpr const char* kKeyboardImage = "talvo_keybd_drumkey.png";
// Spans x 76 to 598 and y 30 to 76, which leaves the note label free on its left and the key
// switch, at y 80, free below.
inline constexpr FormRect kKeyboardRect{76, 30, 522, 46};
// Also the offset between notes and channels: connectMemAPI adds it to a channel and kbdOn
// subtracts it from a note, so changing it moves every key to another channel.
inline constexpr int kLowNote = 24;
// Inclusive, so there are 96 - 24 + 1 = 73 keys, on channels 0 to 72. kbdOn ignores notes outside
// the two limits.
inline constexpr int kHighNote = 96;

// The three graphs are equal in size and stand 160 apart, at x 164, 324 and 484, with gaps of 18.
// The last ends at 626, inside the width of 638. DrumKey places them itself as children of the
// window, so they have no row in kRows.
inline constexpr FormRect kFilterGraphRect{164, 200, 142, 74};
inline constexpr FormRect kEnvelopeGraphRect{324, 200, 142, 74};
inline constexpr FormRect kEqGraphRect{484, 200, 142, 74};

} // namespace DrumKeyForms
