/*
 * Describes one window wholly as compile-time constants, so no control is created here. The pieces
 * meet in kTables: kKindDefaults gives what a kind of control has in common, kPalettes the named
 * colour sets, and kRows each control with its place and parameter. kInitAdjustments is worked out
 * from kRows, so it follows changes made there. kTabChain repeats the row names by hand: 78 names,
 * which is each of the 84 rows except the six groups. A row renamed in kRows must be renamed there
 * too, as the compiler does not compare the strings.
 */
#pragma once

#include "addons/lfo/forms/CtrlSetWindowForm.h"
#include "addons/lfo/forms/LFOPartsForm.h"

#include <array>

// The drum voice's controller-set window as data: six sets of source radios,
// depth slider, depth knob and destination popup, the settings of each kind,
// the three palettes of the groups and radios, the changes the window makes
// once the form stands, and its tab chain. The background picture carries
// every caption, so no row shows a text.
namespace DrumCtrlSetForms {

using namespace LFOFormParts;

// Rows without a parent are placed in the window's own coordinates, so this width bounds them. The
// popups reach furthest right: x 343 plus width 69 ends at 412, which leaves 19 to the edge. The
// radios are placed inside their group instead: CSetAS2_1 at x 216 in a group at x 30 stands at
// 246 in the window and ends at 269, ten before the slider at 279.
inline constexpr int kWindowWidth = 431;
// The sets stand 30 apart, with group, slider and popup of set n at y 42 + 30 * (n - 1), so set 6
// is at 192. The lowest edge belongs to the last knob, 184 + 26 = 210, which leaves 13 below it. A
// seventh set at the same pitch would start at 222 and not fit. Width and height go into kTables
// by position and are both int, so swapping them there would still compile.
inline constexpr int kWindowHeight = 223;
// Because the captions are painted into this picture, the geometry in kRows has to agree with it.
// Moving or resizing a control there leaves its caption where it was, so the picture and the rows
// must change together. A change to the window's size concerns the picture as well.
inline constexpr const char* kBackground = "talvo_TLV_DrumController.png";
// This is the window's own title text, separate from the captions in the picture. kTables takes it
// right after the background, and both are plain character pointers, so the compiler would not
// notice the two being exchanged. The context for translations is the class name in kTables, not
// this text.
inline constexpr const char* kCaption = "Control Set";

// The name ties three places together: the entry in kPalettes that holds the colours, the extras
// in kSixthGroup, and through them the row of buttonGroupCSet6. Both uses go through this constant
// so that they cannot drift apart. A palette name is just a string to the compiler, so one without
// an entry in kPalettes would still build.
inline constexpr const char* kSixthGroupPalette = "sixthGroup";
// The RadioButton entry of kKindDefaults names this palette, so it reaches the radios through
// their kind and no row in kRows has to mention it. Changing its entry in kPalettes therefore
// concerns the radios of all six sets at once, not those of a single set.
inline constexpr const char* kRadioPalette = "sourceRadio";

// The last set's group greys its foreground when disabled.
inline constexpr auto kSixthGroupColors =
    laidOver(kGroupColors, std::array<FormPaletteColor, 1>{{{FormColorRole::Foreground, kGrey, kGroupDisabled}}});

// Each entry pairs a name with its colours, and the last also gives a picture; the two group
// palettes leave that field at its default. The sixth group has a complete palette of its own, not
// just the one differing colour, because a control names a single palette. kSixthGroupColors is
// laid over kGroupColors, so a change to the shared group colours carries into both group entries
// and need not be made twice.
inline constexpr FormPalette kPalettes[] = {
    {kGroupPalette, kGroupColors},
    {kSixthGroupPalette, kSixthGroupColors},
    {kRadioPalette, kSourceColors, kSourcePicture},
};

// There is one entry for each kind of control that kRows uses, so a row states only what sets it
// apart. The groups of sets 2 to 5 show this: their rows end after the empty parameter, and their
// white text and palette come from the Group entry. The groups of sets 1 and 6 spell out kLookNone
// only because the extras follow it by position. Changing an entry touches every control of that
// kind, while a difference for one control belongs in its row's extras.
inline constexpr FormKindDefaults kKindDefaults[] = {
    destinationPopupDefaults(6),
    {.kind = FormKind::Dial, .focusColor = kPaleFocus, .numberToolTip = true, .transparent = true},
    kDepthSliderDefaults,
    {.kind = FormKind::Group, .textColor = kWhite, .palette = kGroupPalette},
    {.kind = FormKind::RadioButton, .textColor = kBlack, .backgroundColor = kBlack, .palette = kRadioPalette},
};

// The first group sets its own background before its palette does.
inline constexpr FormExtras kFirstGroup{.backgroundColor = kGroupBackground};
// Names a palette in the row itself, in place of the kGroupPalette that the Group defaults give to
// the other groups. "Sixth" is the number of the set, not its place in the creation order: set 6
// is built fifth and set 4 last. Only the row of buttonGroupCSet6 uses these extras.
inline constexpr FormExtras kSixthGroup{.palette = kSixthGroupPalette};

// A source radio that sets no colours of its own and so shows its group's.
constexpr FormExtras parentColoredRadio(int value)
{
    // Starting from sourceRadio keeps this radio equal to its counterparts in the other sets apart
    // from the flags. With 5, as in the row of CSetFS_2, it holds the same source number as
    // CSetFS_1 or CSetFS_3. The number must differ from those of the other radios in the group,
    // since all ten are bound to one source parameter.
    FormExtras extras = sourceRadio(value);
    // This assigns the flags and does not add to them, so whatever sourceRadio put there is
    // replaced and kFlagParentColors alone remains. If sourceRadio is ever given a flag that these
    // radios need too, it has to be combined here.
    extras.flags = kFlagParentColors;
    // The extras go back by value, so the change stays with the one row that asked for it. kRows
    // is constexpr, so the call runs while compiling, and anything added to this function must be
    // allowed in a constant expression. CSetFS_2 is the only row built this way; the other nine
    // radios of set 2 use sourceRadio directly.
    return extras;
}

// The controls in creation order: popups, knobs, then the sets 1, 2, 3, 5,
// 6, 4, each a slider, its group and the group's ten radios at x 24 i.
// clang-format off
inline constexpr FormRow kRows[] = {
    // the destination popups, set 6 first
    {FormKind::Popup, "cPullDownMenu1_6", nullptr, {343, 192, 69, 12}, "FEkDrumCommonController/kDrmComCtrlDest6", kLookStrongFocus},
    {FormKind::Popup, "cPullDownMenu1_5", nullptr, {343, 162, 69, 12}, "FEkDrumCommonController/kDrmComCtrlDest5", kLookStrongFocus},
    {FormKind::Popup, "cPullDownMenu1_4", nullptr, {343, 132, 69, 12}, "FEkDrumCommonController/kDrmComCtrlDest4", kLookStrongFocus},
    {FormKind::Popup, "cPullDownMenu1_3", nullptr, {343, 102, 69, 12}, "FEkDrumCommonController/kDrmComCtrlDest3", kLookStrongFocus},
    {FormKind::Popup, "cPullDownMenu1_2", nullptr, {343, 72, 69, 12}, "FEkDrumCommonController/kDrmComCtrlDest2", kLookStrongFocus},
    {FormKind::Popup, "cPullDownMenu1", nullptr, {343, 42, 69, 12}, "FEkDrumCommonController/kDrmComCtrlDest1", kLookStrongFocus},
    // the depth knobs, set 1 first
    {FormKind::Dial, "cDial1", nullptr, {309, 34, 26, 26}, "FEkDrumCommonController/kDrmComCtrlDepth1", kLookStrongFocus, kKnob},
    {FormKind::Dial, "cDial1_2", nullptr, {309, 64, 26, 26}, "FEkDrumCommonController/kDrmComCtrlDepth2", kLookStrongFocus, kKnob},
    {FormKind::Dial, "cDial1_2_2", nullptr, {308, 93, 26, 26}, "FEkDrumCommonController/kDrmComCtrlDepth3", kLookStrongFocus, kKnob},
    {FormKind::Dial, "cDial1_2_2_2", nullptr, {309, 125, 26, 26}, "FEkDrumCommonController/kDrmComCtrlDepth4", kLookStrongFocus, kKnob},
    {FormKind::Dial, "cDial1_2_2_2_2", nullptr, {309, 153, 26, 26}, "FEkDrumCommonController/kDrmComCtrlDepth5", kLookStrongFocus, kKnob},
    {FormKind::Dial, "cDial1_2_2_2_2_2", nullptr, {309, 184, 26, 26}, "FEkDrumCommonController/kDrmComCtrlDepth6", kLookStrongFocus, kKnob},
    // controller set 1
    {FormKind::TextSlider, "CCtrlDepth", nullptr, {279, 42, 25, 12}, "FEkDrumCommonController/kDrmComCtrlDepth1", kLookStrongFocus},
    {FormKind::Group, "buttonGroupCSet1", nullptr, {30, 42, 239, 13}, nullptr, kLookNone, kFirstGroup},
    {FormKind::RadioButton, "CSetFS_1", "buttonGroupCSet1", {0, 0, 23, 13}, "FEkDrumCommonController/kDrmComCtrlSrc1", kLookStrongFocus, sourceRadio(5)},
    {FormKind::RadioButton, "CSetFC1_1", "buttonGroupCSet1", {24, 0, 23, 13}, "FEkDrumCommonController/kDrmComCtrlSrc1", kLookStrongFocus, sourceRadio(4)},
    {FormKind::RadioButton, "CSetFC2_1", "buttonGroupCSet1", {48, 0, 23, 13}, "FEkDrumCommonController/kDrmComCtrlSrc1", kLookStrongFocus, sourceRadio(12)},
    {FormKind::RadioButton, "CSetBC_1", "buttonGroupCSet1", {72, 0, 23, 13}, "FEkDrumCommonController/kDrmComCtrlSrc1", kLookStrongFocus, sourceRadio(7)},
    {FormKind::RadioButton, "CSetAT_1", "buttonGroupCSet1", {96, 0, 23, 13}, "FEkDrumCommonController/kDrmComCtrlSrc1", kLookStrongFocus, sourceRadio(3)},
    {FormKind::RadioButton, "CSetPB_1", "buttonGroupCSet1", {120, 0, 23, 13}, "FEkDrumCommonController/kDrmComCtrlSrc1", kLookStrongFocus, sourceRadio(0)},
    {FormKind::RadioButton, "CSetMW_1", "buttonGroupCSet1", {144, 0, 23, 13}, "FEkDrumCommonController/kDrmComCtrlSrc1", kLookStrongFocus, sourceRadio(1)},
    {FormKind::RadioButton, "CSetRB_1", "buttonGroupCSet1", {168, 0, 23, 13}, "FEkDrumCommonController/kDrmComCtrlSrc1", kLookStrongFocus, sourceRadio(6)},
    {FormKind::RadioButton, "CSetAS1_1", "buttonGroupCSet1", {192, 0, 23, 13}, "FEkDrumCommonController/kDrmComCtrlSrc1", kLookStrongFocus, sourceRadio(8)},
    {FormKind::RadioButton, "CSetAS2_1", "buttonGroupCSet1", {216, 0, 23, 13}, "FEkDrumCommonController/kDrmComCtrlSrc1", kLookStrongFocus, sourceRadio(9)},
    // controller set 2
    {FormKind::TextSlider, "CCtrlDepth_2", nullptr, {279, 72, 25, 12}, "FEkDrumCommonController/kDrmComCtrlDepth2", kLookStrongFocus},
    {FormKind::Group, "buttonGroupCSet2", nullptr, {30, 72, 239, 13}, nullptr},
    {FormKind::RadioButton, "CSetFS_2", "buttonGroupCSet2", {0, 0, 23, 13}, "FEkDrumCommonController/kDrmComCtrlSrc2", kLookStrongFocus, parentColoredRadio(5)},
    {FormKind::RadioButton, "CSetFC1_2", "buttonGroupCSet2", {24, 0, 23, 13}, "FEkDrumCommonController/kDrmComCtrlSrc2", kLookStrongFocus, sourceRadio(4)},
    {FormKind::RadioButton, "CSetFC2_2", "buttonGroupCSet2", {48, 0, 23, 13}, "FEkDrumCommonController/kDrmComCtrlSrc2", kLookStrongFocus, sourceRadio(12)},
    {FormKind::RadioButton, "CSetBC_2", "buttonGroupCSet2", {72, 0, 23, 13}, "FEkDrumCommonController/kDrmComCtrlSrc2", kLookStrongFocus, sourceRadio(7)},
    {FormKind::RadioButton, "CSetAT_2", "buttonGroupCSet2", {96, 0, 23, 13}, "FEkDrumCommonController/kDrmComCtrlSrc2", kLookStrongFocus, sourceRadio(3)},
    {FormKind::RadioButton, "CSetPB_2", "buttonGroupCSet2", {120, 0, 23, 13}, "FEkDrumCommonController/kDrmComCtrlSrc2", kLookStrongFocus, sourceRadio(0)},
    {FormKind::RadioButton, "CSetMW_2", "buttonGroupCSet2", {144, 0, 23, 13}, "FEkDrumCommonController/kDrmComCtrlSrc2", kLookStrongFocus, sourceRadio(1)},
    {FormKind::RadioButton, "CSetRB_2", "buttonGroupCSet2", {168, 0, 23, 13}, "FEkDrumCommonController/kDrmComCtrlSrc2", kLookStrongFocus, sourceRadio(6)},
    {FormKind::RadioButton, "CSetAS1_2", "buttonGroupCSet2", {192, 0, 23, 13}, "FEkDrumCommonController/kDrmComCtrlSrc2", kLookStrongFocus, sourceRadio(8)},
    {FormKind::RadioButton, "CSetAS2_2", "buttonGroupCSet2", {216, 0, 23, 13}, "FEkDrumCommonController/kDrmComCtrlSrc2", kLookStrongFocus, sourceRadio(9)},
    // controller set 3
    {FormKind::TextSlider, "CCtrlDepth_3", nullptr, {279, 102, 25, 12}, "FEkDrumCommonController/kDrmComCtrlDepth3", kLookStrongFocus},
    {FormKind::Group, "buttonGroupCSet3", nullptr, {30, 102, 239, 13}, nullptr},
    {FormKind::RadioButton, "CSetFS_3", "buttonGroupCSet3", {0, 0, 23, 13}, "FEkDrumCommonController/kDrmComCtrlSrc3", kLookStrongFocus, sourceRadio(5)},
    {FormKind::RadioButton, "CSetFC1_3", "buttonGroupCSet3", {24, 0, 23, 13}, "FEkDrumCommonController/kDrmComCtrlSrc3", kLookStrongFocus, sourceRadio(4)},
    {FormKind::RadioButton, "CSetFC2_3", "buttonGroupCSet3", {48, 0, 23, 13}, "FEkDrumCommonController/kDrmComCtrlSrc3", kLookStrongFocus, sourceRadio(12)},
    {FormKind::RadioButton, "CSetBC_3", "buttonGroupCSet3", {72, 0, 23, 13}, "FEkDrumCommonController/kDrmComCtrlSrc3", kLookStrongFocus, sourceRadio(7)},
    {FormKind::RadioButton, "CSetAT_3", "buttonGroupCSet3", {96, 0, 23, 13}, "FEkDrumCommonController/kDrmComCtrlSrc3", kLookStrongFocus, sourceRadio(3)},
    {FormKind::RadioButton, "CSetPB_3", "buttonGroupCSet3", {120, 0, 23, 13}, "FEkDrumCommonController/kDrmComCtrlSrc3", kLookStrongFocus, sourceRadio(0)},
    {FormKind::RadioButton, "CSetMW_3", "buttonGroupCSet3", {144, 0, 23, 13}, "FEkDrumCommonController/kDrmComCtrlSrc3", kLookStrongFocus, sourceRadio(1)},
    {FormKind::RadioButton, "CSetRB_3", "buttonGroupCSet3", {168, 0, 23, 13}, "FEkDrumCommonController/kDrmComCtrlSrc3", kLookStrongFocus, sourceRadio(6)},
    {FormKind::RadioButton, "CSetAS1_3", "buttonGroupCSet3", {192, 0, 23, 13}, "FEkDrumCommonController/kDrmComCtrlSrc3", kLookStrongFocus, sourceRadio(8)},
    {FormKind::RadioButton, "CSetAS2_3", "buttonGroupCSet3", {216, 0, 23, 13}, "FEkDrumCommonController/kDrmComCtrlSrc3", kLookStrongFocus, sourceRadio(9)},
    // controller set 5
    {FormKind::TextSlider, "CCtrlDepth_5", nullptr, {279, 162, 25, 12}, "FEkDrumCommonController/kDrmComCtrlDepth5", kLookStrongFocus},
    {FormKind::Group, "buttonGroupCSet5", nullptr, {30, 162, 239, 13}, nullptr},
    {FormKind::RadioButton, "CSetFS_5", "buttonGroupCSet5", {0, 0, 23, 13}, "FEkDrumCommonController/kDrmComCtrlSrc5", kLookStrongFocus, sourceRadio(5)},
    {FormKind::RadioButton, "CSetFC1_5", "buttonGroupCSet5", {24, 0, 23, 13}, "FEkDrumCommonController/kDrmComCtrlSrc5", kLookStrongFocus, sourceRadio(4)},
    {FormKind::RadioButton, "CSetFC2_5", "buttonGroupCSet5", {48, 0, 23, 13}, "FEkDrumCommonController/kDrmComCtrlSrc5", kLookStrongFocus, sourceRadio(12)},
    {FormKind::RadioButton, "CSetBC_5", "buttonGroupCSet5", {72, 0, 23, 13}, "FEkDrumCommonController/kDrmComCtrlSrc5", kLookStrongFocus, sourceRadio(7)},
    {FormKind::RadioButton, "CSetAT_5", "buttonGroupCSet5", {96, 0, 23, 13}, "FEkDrumCommonController/kDrmComCtrlSrc5", kLookStrongFocus, sourceRadio(3)},
    {FormKind::RadioButton, "CSetPB_5", "buttonGroupCSet5", {120, 0, 23, 13}, "FEkDrumCommonController/kDrmComCtrlSrc5", kLookStrongFocus, sourceRadio(0)},
    {FormKind::RadioButton, "CSetMW_5", "buttonGroupCSet5", {144, 0, 23, 13}, "FEkDrumCommonController/kDrmComCtrlSrc5", kLookStrongFocus, sourceRadio(1)},
    {FormKind::RadioButton, "CSetRB_5", "buttonGroupCSet5", {168, 0, 23, 13}, "FEkDrumCommonController/kDrmComCtrlSrc5", kLookStrongFocus, sourceRadio(6)},
    {FormKind::RadioButton, "CSetAS1_5", "buttonGroupCSet5", {192, 0, 23, 13}, "FEkDrumCommonController/kDrmComCtrlSrc5", kLookStrongFocus, sourceRadio(8)},
    {FormKind::RadioButton, "CSetAS2_5", "buttonGroupCSet5", {216, 0, 23, 13}, "FEkDrumCommonController/kDrmComCtrlSrc5", kLookStrongFocus, sourceRadio(9)},
    // controller set 6
    {FormKind::TextSlider, "CCtrlDepth_6", nullptr, {279, 192, 25, 12}, "FEkDrumCommonController/kDrmComCtrlDepth6", kLookStrongFocus},
    {FormKind::Group, "buttonGroupCSet6", nullptr, {30, 192, 239, 13}, nullptr, kLookNone, kSixthGroup},
    {FormKind::RadioButton, "CSetFS_6", "buttonGroupCSet6", {0, 0, 23, 13}, "FEkDrumCommonController/kDrmComCtrlSrc6", kLookStrongFocus, sourceRadio(5)},
    {FormKind::RadioButton, "CSetFC1_6", "buttonGroupCSet6", {24, 0, 23, 13}, "FEkDrumCommonController/kDrmComCtrlSrc6", kLookStrongFocus, sourceRadio(4)},
    {FormKind::RadioButton, "CSetFC2_6", "buttonGroupCSet6", {48, 0, 23, 13}, "FEkDrumCommonController/kDrmComCtrlSrc6", kLookStrongFocus, sourceRadio(12)},
    {FormKind::RadioButton, "CSetBC_6", "buttonGroupCSet6", {72, 0, 23, 13}, "FEkDrumCommonController/kDrmComCtrlSrc6", kLookStrongFocus, sourceRadio(7)},
    {FormKind::RadioButton, "CSetAT_6", "buttonGroupCSet6", {96, 0, 23, 13}, "FEkDrumCommonController/kDrmComCtrlSrc6", kLookStrongFocus, sourceRadio(3)},
    {FormKind::RadioButton, "CSetPB_6", "buttonGroupCSet6", {120, 0, 23, 13}, "FEkDrumCommonController/kDrmComCtrlSrc6", kLookStrongFocus, sourceRadio(0)},
    {FormKind::RadioButton, "CSetMW_6", "buttonGroupCSet6", {144, 0, 23, 13}, "FEkDrumCommonController/kDrmComCtrlSrc6", kLookStrongFocus, sourceRadio(1)},
    {FormKind::RadioButton, "CSetRB_6", "buttonGroupCSet6", {168, 0, 23, 13}, "FEkDrumCommonController/kDrmComCtrlSrc6", kLookStrongFocus, sourceRadio(6)},
    {FormKind::RadioButton, "CSetAS1_6", "buttonGroupCSet6", {192, 0, 23, 13}, "FEkDrumCommonController/kDrmComCtrlSrc6", kLookStrongFocus, sourceRadio(8)},
    {FormKind::RadioButton, "CSetAS2_6", "buttonGroupCSet6", {216, 0, 23, 13}, "FEkDrumCommonController/kDrmComCtrlSrc6", kLookStrongFocus, sourceRadio(9)},
    // controller set 4
    {FormKind::TextSlider, "CCtrlDepth_4", nullptr, {279, 132, 25, 12}, "FEkDrumCommonController/kDrmComCtrlDepth4", kLookStrongFocus},
    {FormKind::Group, "buttonGroupCSet4", nullptr, {30, 132, 239, 13}, nullptr},
    {FormKind::RadioButton, "CSetFS_4", "buttonGroupCSet4", {0, 0, 23, 13}, "FEkDrumCommonController/kDrmComCtrlSrc4", kLookStrongFocus, sourceRadio(5)},
    {FormKind::RadioButton, "CSetFC1_4", "buttonGroupCSet4", {24, 0, 23, 13}, "FEkDrumCommonController/kDrmComCtrlSrc4", kLookStrongFocus, sourceRadio(4)},
    {FormKind::RadioButton, "CSetFC2_4", "buttonGroupCSet4", {48, 0, 23, 13}, "FEkDrumCommonController/kDrmComCtrlSrc4", kLookStrongFocus, sourceRadio(12)},
    {FormKind::RadioButton, "CSetBC_4", "buttonGroupCSet4", {72, 0, 23, 13}, "FEkDrumCommonController/kDrmComCtrlSrc4", kLookStrongFocus, sourceRadio(7)},
    {FormKind::RadioButton, "CSetAT_4", "buttonGroupCSet4", {96, 0, 23, 13}, "FEkDrumCommonController/kDrmComCtrlSrc4", kLookStrongFocus, sourceRadio(3)},
    {FormKind::RadioButton, "CSetPB_4", "buttonGroupCSet4", {120, 0, 23, 13}, "FEkDrumCommonController/kDrmComCtrlSrc4", kLookStrongFocus, sourceRadio(0)},
    {FormKind::RadioButton, "CSetMW_4", "buttonGroupCSet4", {144, 0, 23, 13}, "FEkDrumCommonController/kDrmComCtrlSrc4", kLookStrongFocus, sourceRadio(1)},
    {FormKind::RadioButton, "CSetRB_4", "buttonGroupCSet4", {168, 0, 23, 13}, "FEkDrumCommonController/kDrmComCtrlSrc4", kLookStrongFocus, sourceRadio(6)},
    {FormKind::RadioButton, "CSetAS1_4", "buttonGroupCSet4", {192, 0, 23, 13}, "FEkDrumCommonController/kDrmComCtrlSrc4", kLookStrongFocus, sourceRadio(8)},
    {FormKind::RadioButton, "CSetAS2_4", "buttonGroupCSet4", {216, 0, 23, 13}, "FEkDrumCommonController/kDrmComCtrlSrc4", kLookStrongFocus, sourceRadio(9)},
};
// clang-format on

// What the window changes once the form stands, in this order: the source
// numbers the device uses, RB hidden and bound to nothing, RB out of its
// set's group, AS1 and AS2 to its place, and the groups narrowed to nine
// radios.
inline constexpr auto kInitAdjustments = joined(sourceAdjustments<6>(kRows), narrowedGroups<6>(kRows));

// Tab runs set by set, whatever the order of creation: the ten radios, the
// slider, the knob and the popup.
// clang-format off
inline constexpr const char* kTabChain[] = {
    "CSetFS_1", "CSetFC1_1", "CSetFC2_1", "CSetBC_1", "CSetAT_1", "CSetPB_1", "CSetMW_1", "CSetRB_1", "CSetAS1_1", "CSetAS2_1", "CCtrlDepth", "cDial1", "cPullDownMenu1",
    "CSetFS_2", "CSetFC1_2", "CSetFC2_2", "CSetBC_2", "CSetAT_2", "CSetPB_2", "CSetMW_2", "CSetRB_2", "CSetAS1_2", "CSetAS2_2", "CCtrlDepth_2", "cDial1_2", "cPullDownMenu1_2",
    "CSetFS_3", "CSetFC1_3", "CSetFC2_3", "CSetBC_3", "CSetAT_3", "CSetPB_3", "CSetMW_3", "CSetRB_3", "CSetAS1_3", "CSetAS2_3", "CCtrlDepth_3", "cDial1_2_2", "cPullDownMenu1_3",
    "CSetFS_4", "CSetFC1_4", "CSetFC2_4", "CSetBC_4", "CSetAT_4", "CSetPB_4", "CSetMW_4", "CSetRB_4", "CSetAS1_4", "CSetAS2_4", "CCtrlDepth_4", "cDial1_2_2_2", "cPullDownMenu1_4",
    "CSetFS_5", "CSetFC1_5", "CSetFC2_5", "CSetBC_5", "CSetAT_5", "CSetPB_5", "CSetMW_5", "CSetRB_5", "CSetAS1_5", "CSetAS2_5", "CCtrlDepth_5", "cDial1_2_2_2_2", "cPullDownMenu1_5",
    "CSetFS_6", "CSetFC1_6", "CSetFC2_6", "CSetBC_6", "CSetAT_6", "CSetPB_6", "CSetMW_6", "CSetRB_6", "CSetAS1_6", "CSetAS2_6", "CCtrlDepth_6", "cDial1_2_2_2_2_2", "cPullDownMenu1_6",
};
// clang-format on

// The whole form, as the window's base builds it.
// clang-format off
inline constexpr CtrlSetFormTables kTables = {"Drum_CtrlSet", kWindowWidth, kWindowHeight, kBackground, kCaption,
    kKindDefaults, kPalettes, kRows, kInitAdjustments, kTabChain};
// clang-format on

} // namespace DrumCtrlSetForms
