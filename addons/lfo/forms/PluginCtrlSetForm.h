#pragma once

#include "addons/lfo/forms/CtrlSetWindowForm.h"
#include "addons/lfo/forms/LFOPartsForm.h"

#include <array>

// The plug-in voice's controller-set window as data: two controller sets
// above, the plug-in element's controller depths in a grid below, the
// settings of each kind, the two palettes, the changes the window makes once
// the form stands, and its tab chain. The background picture carries every
// caption, so no row shows a text.
namespace PluginCtrlSetForms {

using namespace LFOFormParts;

inline constexpr int kWindowWidth = 565;
inline constexpr int kWindowHeight = 249;
inline constexpr const char* kBackground = "talvo_TLV_PluginController.png";
inline constexpr const char* kCaption = "Control Set";

inline constexpr const char* kSourcePalette = "sourceButton";

inline constexpr FormPalette kPalettes[] = {
    {kGroupPalette, kGroupColors},
    {kSourcePalette, kSourceColors, kSourcePicture},
};

// The dials leave the number tool tip to their rows: five switch it on, the
// others keep the control's own setting.
inline constexpr FormKindDefaults kKindDefaults[] = {
    {.kind = FormKind::Dial, .focusColor = kPaleFocus, .numberToolTipByRow = true, .transparent = true},
    kDepthSliderDefaults,
    destinationPopupDefaults(kFormKindDefault),
    {.kind = FormKind::Group, .palette = kGroupPalette},
    {.kind = FormKind::RadioButton, .palette = kSourcePalette},
};

inline constexpr const char* kSrc1 = "FEkPluginCommonController/kPlgComCtrlSrc1";
inline constexpr const char* kSrc2 = "FEkPluginCommonController/kPlgComCtrlSrc2";

// A source button, at place i of its group, and the source it stands for
// until the window renumbers FC1 and FC2.
constexpr FormRow sourceButton(const char* name, const char* group, const char* address, int place, int value)
{
    return {FormKind::RadioButton, name, group, {24 * place, 0, 23, 13}, address, kLookClickFocus, sourceRadio(value)};
}

inline constexpr FormExtras kKnobWithTip{
    .image = kKnob.image, .frameCount = kKnob.frameCount, .flags = kFlagNumberTipOn};
// A controller destination lists its targets in six columns, the AC1
// controller number in four.
inline constexpr FormExtras kDestinationColumns{.columns = 6};
inline constexpr FormExtras kControllerNumberColumns{.columns = 4};

// The controls in creation order; the source buttons are children of their
// set's group, at x 24 i.
// clang-format off
inline constexpr FormRow kRows[] = {
    {FormKind::Dial, "cDial1", nullptr, {309, 34, 26, 26}, "FEkPluginCommonController/kPlgComCtrlDepth1", kLookStrongFocus, kKnobWithTip},
    {FormKind::Popup, "cPullDownMenu1_1", nullptr, {343, 42, 69, 12}, "FEkPluginCommonController/kPlgComCtrlDest1", kLookNone, kDestinationColumns},
    {FormKind::Dial, "cDial1_2", nullptr, {309, 64, 26, 26}, "FEkPluginCommonController/kPlgComCtrlDepth2", kLookStrongFocus, kKnobWithTip},
    {FormKind::TextSlider, "CCtrlDepth_2", nullptr, {279, 72, 25, 12}, "FEkPluginCommonController/kPlgComCtrlDepth2", kLookStrongFocus},
    {FormKind::Dial, "cDial1_3_5_3", nullptr, {149, 177, 26, 26}, "FEkPluginElement/kPlgElmATPitch", kLookStrongFocus, kKnobWithTip},
    {FormKind::Dial, "cDial1_3", nullptr, {240, 144, 26, 26}, "FEkPluginElement/kPlgElmMWFilterCtrl", kLookStrongFocus, kKnobWithTip},
    {FormKind::Dial, "cDial1_3_5", nullptr, {240, 177, 26, 26}, "FEkPluginElement/kPlgElmATCutoff", kLookStrongFocus, kKnobWithTip},
    {FormKind::Dial, "cDial1_3_5_2", nullptr, {240, 209, 26, 26}, "FEkPluginElement/kPlgElmAC1Cutoff", kLookStrongFocus, kKnob},
    {FormKind::Dial, "cDial1_3_2", nullptr, {331, 144, 26, 26}, "FEkPluginElement/kPlgElmMWPM", kLookStrongFocus, kKnob},
    {FormKind::Dial, "cDial1_3_2_2", nullptr, {331, 177, 26, 26}, "FEkPluginElement/kPlgElmATPM", kLookStrongFocus, kKnob},
    {FormKind::Dial, "cDial1_3_2_2_2", nullptr, {331, 209, 26, 26}, "FEkPluginElement/kPlgElmAC1PM", kLookStrongFocus, kKnob},
    {FormKind::Dial, "cDial1_3_3", nullptr, {422, 144, 26, 26}, "FEkPluginElement/kPlgElmMWFM", kLookStrongFocus, kKnob},
    {FormKind::Dial, "cDial1_3_3_2", nullptr, {422, 177, 26, 26}, "FEkPluginElement/kPlgElmATFM", kLookStrongFocus, kKnob},
    {FormKind::Dial, "cDial1_3_3_2_2", nullptr, {422, 209, 26, 26}, "FEkPluginElement/kPlgElmAC1FM", kLookStrongFocus, kKnob},
    {FormKind::Dial, "cDial1_3_4", nullptr, {513, 144, 26, 26}, "FEkPluginElement/kPlgElmMWAM", kLookStrongFocus, kKnob},
    {FormKind::Dial, "cDial1_3_4_2", nullptr, {513, 177, 26, 26}, "FEkPluginElement/kPlgElmATAM", kLookStrongFocus, kKnob},
    {FormKind::Dial, "cDial1_3_4_2_2", nullptr, {513, 209, 26, 26}, "FEkPluginElement/kPlgElmAC1AM", kLookStrongFocus, kKnob},
    {FormKind::TextSlider, "CCtrlDepth_2_2_3_3", nullptr, {116, 185, 25, 12}, "FEkPluginElement/kPlgElmATPitch", kLookStrongFocus},
    {FormKind::Popup, "cPullDownMenu1_3", nullptr, {110, 220, 69, 12}, "FEkPluginElement/kPlgElmAC1CtrlNo", kLookStrongFocus, kControllerNumberColumns},
    {FormKind::TextSlider, "CCtrlDepth_2_2_3", nullptr, {207, 185, 25, 12}, "FEkPluginElement/kPlgElmATCutoff", kLookStrongFocus},
    {FormKind::TextSlider, "CCtrlDepth_2_2_3_2", nullptr, {207, 217, 25, 12}, "FEkPluginElement/kPlgElmAC1Cutoff", kLookStrongFocus},
    {FormKind::TextSlider, "CCtrlDepth_2_2", nullptr, {206, 152, 25, 12}, "FEkPluginElement/kPlgElmMWFilterCtrl", kLookStrongFocus},
    {FormKind::TextSlider, "CCtrlDepth_2_2_2_3_2", nullptr, {298, 216, 25, 12}, "FEkPluginElement/kPlgElmAC1PM", kLookStrongFocus},
    {FormKind::TextSlider, "CCtrlDepth_2_2_2_3", nullptr, {298, 183, 25, 12}, "FEkPluginElement/kPlgElmATPM", kLookStrongFocus},
    {FormKind::TextSlider, "CCtrlDepth_2_2_2", nullptr, {298, 151, 25, 12}, "FEkPluginElement/kPlgElmMWPM", kLookStrongFocus},
    {FormKind::TextSlider, "CCtrlDepth_2_2_2_2", nullptr, {389, 152, 25, 12}, "FEkPluginElement/kPlgElmMWFM", kLookStrongFocus},
    {FormKind::TextSlider, "CCtrlDepth_2_2_2_2_3", nullptr, {389, 185, 25, 12}, "FEkPluginElement/kPlgElmATFM", kLookStrongFocus},
    {FormKind::TextSlider, "CCtrlDepth_2_2_2_2_3_2", nullptr, {389, 217, 25, 12}, "FEkPluginElement/kPlgElmAC1FM", kLookStrongFocus},
    {FormKind::TextSlider, "CCtrlDepth_2_2_2_2_2", nullptr, {479, 152, 25, 12}, "FEkPluginElement/kPlgElmMWAM", kLookStrongFocus},
    {FormKind::TextSlider, "CCtrlDepth_2_2_2_2_2_2", nullptr, {479, 185, 25, 12}, "FEkPluginElement/kPlgElmATAM", kLookStrongFocus},
    {FormKind::TextSlider, "CCtrlDepth_2_2_2_2_2_2_2", nullptr, {479, 217, 25, 12}, "FEkPluginElement/kPlgElmAC1AM", kLookStrongFocus},
    {FormKind::TextSlider, "CCtrlDepth_1", nullptr, {279, 42, 25, 12}, "FEkPluginCommonController/kPlgComCtrlDepth1", kLookStrongFocus},
    {FormKind::Group, "buttonGroupCSet1", nullptr, {30, 42, 239, 13}},
    sourceButton("CSetFS_1", "buttonGroupCSet1", kSrc1, 0, 5),
    sourceButton("CSetFC1_1", "buttonGroupCSet1", kSrc1, 1, 4),
    sourceButton("CSetFC2_1", "buttonGroupCSet1", kSrc1, 2, 12),
    sourceButton("CSetBC_1", "buttonGroupCSet1", kSrc1, 3, 7),
    sourceButton("CSetAT_1", "buttonGroupCSet1", kSrc1, 4, 3),
    sourceButton("CSetPB_1", "buttonGroupCSet1", kSrc1, 5, 0),
    sourceButton("CSetMW_1", "buttonGroupCSet1", kSrc1, 6, 1),
    sourceButton("CSetRB_1", "buttonGroupCSet1", kSrc1, 7, 6),
    sourceButton("CSetAS1_1", "buttonGroupCSet1", kSrc1, 8, 8),
    sourceButton("CSetAS2_1", "buttonGroupCSet1", kSrc1, 9, 9),
    {FormKind::Popup, "cPullDownMenu1_2", nullptr, {343, 72, 69, 12}, "FEkPluginCommonController/kPlgComCtrlDest2", kLookNone, kDestinationColumns},
    {FormKind::Group, "buttonGroupCSet2", nullptr, {30, 72, 239, 13}},
    sourceButton("CSetFS_2", "buttonGroupCSet2", kSrc2, 0, 5),
    sourceButton("CSetFC1_2", "buttonGroupCSet2", kSrc2, 1, 4),
    sourceButton("CSetFC2_2", "buttonGroupCSet2", kSrc2, 2, 12),
    sourceButton("CSetBC_2", "buttonGroupCSet2", kSrc2, 3, 7),
    sourceButton("CSetAT_2", "buttonGroupCSet2", kSrc2, 4, 3),
    sourceButton("CSetPB_2", "buttonGroupCSet2", kSrc2, 5, 0),
    sourceButton("CSetMW_2", "buttonGroupCSet2", kSrc2, 6, 1),
    sourceButton("CSetRB_2", "buttonGroupCSet2", kSrc2, 7, 6),
    sourceButton("CSetAS1_2", "buttonGroupCSet2", kSrc2, 8, 8),
    sourceButton("CSetAS2_2", "buttonGroupCSet2", kSrc2, 9, 9),
};
// clang-format on

// What the window changes once the form stands, in this order: the source
// numbers the device uses for FC1 and FC2, RB hidden, unbound and out of its
// group, AS1 and AS2 to its place, and the groups narrowed to nine buttons.
inline constexpr auto kInitAdjustments = joined(sourceAdjustments<2>(kRows), narrowedGroups<2>(kRows));

// Set by set (sources, depth, destination), the AT pitch cell and the AC1
// controller number, then the grid column by column, top to bottom.
// clang-format off
inline constexpr const char* kTabChain[] = {
    "CSetFS_1", "CSetFC1_1", "CSetFC2_1", "CSetBC_1", "CSetAT_1", "CSetPB_1", "CSetMW_1", "CSetRB_1", "CSetAS1_1", "CSetAS2_1",
    "CCtrlDepth_1", "cDial1", "cPullDownMenu1_1",
    "CSetFS_2", "CSetFC1_2", "CSetFC2_2", "CSetBC_2", "CSetAT_2", "CSetPB_2", "CSetMW_2", "CSetRB_2", "CSetAS1_2", "CSetAS2_2",
    "CCtrlDepth_2", "cDial1_2", "cPullDownMenu1_2",
    "CCtrlDepth_2_2_3_3", "cDial1_3_5_3", "cPullDownMenu1_3",
    "CCtrlDepth_2_2", "cDial1_3", "CCtrlDepth_2_2_3", "cDial1_3_5", "CCtrlDepth_2_2_3_2", "cDial1_3_5_2",
    "CCtrlDepth_2_2_2", "cDial1_3_2", "CCtrlDepth_2_2_2_3", "cDial1_3_2_2", "CCtrlDepth_2_2_2_3_2", "cDial1_3_2_2_2",
    "CCtrlDepth_2_2_2_2", "cDial1_3_3", "CCtrlDepth_2_2_2_2_3", "cDial1_3_3_2", "CCtrlDepth_2_2_2_2_3_2", "cDial1_3_3_2_2",
    "CCtrlDepth_2_2_2_2_2", "cDial1_3_4", "CCtrlDepth_2_2_2_2_2_2", "cDial1_3_4_2", "CCtrlDepth_2_2_2_2_2_2_2", "cDial1_3_4_2_2",
};
// clang-format on

// The whole form, as the window's base builds it.
// clang-format off
inline constexpr CtrlSetFormTables kTables = {"Plugin_CtrlSet", kWindowWidth, kWindowHeight, kBackground, kCaption,
    kKindDefaults, kPalettes, kRows, kInitAdjustments, kTabChain};
// clang-format on

} // namespace PluginCtrlSetForms
