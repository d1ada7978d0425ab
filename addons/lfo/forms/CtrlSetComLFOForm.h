/*
 * Describes a whole window as compile-time tables. A control's final state comes in layers: the
 * defaults of its kind, then its own row in kRows, then the changes in kInitAdjustments. Rows
 * refer to their parent, and adjustments to their control, by object name, so a renamed row must
 * be renamed in those places too. The tab chain is computed from kRows, and LFOBackgrounds reads
 * the rows together with the adjustments to place lettering, so an edit to a row reaches the
 * keyboard order and the painted picture as well.
 */
#pragma once

#include "addons/lfo/forms/LFOPartsForm.h"

#include <array>
#include <cstddef>
#include <iterator>

// The normal voice's controller-set and common LFO window as data: its
// controls in creation order, the settings of each kind, the radios' palette,
// the changes the window makes once the form stands, and its tab chain. The
// background picture carries every caption, so no row shows a text.
namespace CtrlSetComLFOForms {

using namespace LFOFormParts;

// All positions in the rows are fixed pixels, so the width does not stretch anything. The
// rightmost controls are the element 4 switches at x 538, 35 wide, which end at 573 and leave 12
// pixels to the edge. Radios count from their group instead: the last one of a set, at x 216 in a
// group at x 30, stands at 246 in the window.
inline constexpr int kWindowWidth = 585;
// The rows reach down to 405, where the element depths of LFO destination 3 end (391 + 14), but
// those are hidden at start-up. The lowest control that stays visible is the tempo speed slider,
// ending at 370 + 12 = 382. The destination rows are written 42 pixels apart, with sliders at y
// 291, 333 and 375. The shifts of +6, -5 and -16 bring them to 297, 328 and 359, which is 31
// apart, closing the gaps left by the hidden element depths.
inline constexpr int kWindowHeight = 419;
// The name must match an entry in the LFOImages list and a table in LFOBackgrounds, since both are
// searched by exact text. The picture is sized by that table and not by the two constants above,
// so a change of window size has to be made in both places. Moving a control that a caption is
// placed against moves the caption too, where the table takes its rectangles from this form.
inline constexpr const char* kBackground = "talvo_TLV_NormalController.png";
// Shown until the window is bound and names the edit voice.
inline constexpr const char* kDesignCaption =
    "Voice Editor for Talvo GV 6/7/8 - Normal -Init Voice - CtrlSet/Common LFO";
// The common LFO's envelope graph, over the black field of the background.
inline constexpr FormRect kGraphRect{104, 300, 145, 80};

// The key that ties the radio defaults to their palette. Both tables below use this constant, so
// the two spellings cannot drift apart.
inline constexpr const char* kSourceRadioPalette = "sourceRadio";

// The source radios stand on their button picture over black.
inline constexpr FormPaletteColor kSourceRadioColors[] = {
    {FormColorRole::Foreground, kBlack},
    {FormColorRole::Background, kBlack},
    {FormColorRole::Text, kGrey, kGroupDisabled},
};

// Reached by name from the RadioButton entry in kKindDefaults, so one palette dresses all 60
// source radios, ten in each of six sets. A change of colour or picture here therefore shows in
// every set. A second palette would need its own key and a kind or row that names it.
inline constexpr FormPalette kPalettes[] = {
    {kSourceRadioPalette, kSourceRadioColors, kSourcePicture},
};

// One entry for each of the six kinds that the rows use, holding what would otherwise be repeated
// in 153 rows. Fields left out of an entry keep the default values of FormKindDefaults. The
// OnOffButton entry sets nothing beyond its kind, because each of those buttons brings its
// picture, frames and flags in its own row. Popups for controller destinations add seven columns
// in their rows, while the LFO popups add no extras and stay with the kind's settings. Dials are
// transparent so that the painted panel shows around the knob.
inline constexpr FormKindDefaults kKindDefaults[] = {
    {.kind = FormKind::Group, .textColor = kWhite, .backgroundColor = kGroupBackground},
    {.kind = FormKind::RadioButton, .palette = kSourceRadioPalette},
    {.kind = FormKind::Dial, .focusColor = kFocusCyan, .transparent = true},
    kDepthSliderDefaults,
    destinationPopupDefaults(1),
    {.kind = FormKind::OnOffButton},
};

// Checkable and bound to nothing: the window keeps them in step with the
// elements' switch bits itself.
constexpr FormExtras elementSwitch(const char* picture)
{
    // The four switches of a row differ only in their picture, so everything else is fixed here
    // once. The toggle flag is what makes a switch hold its state; the User LFO button below
    // leaves it out because it only opens a window. The picture pointer is stored and not copied,
    // so it has to be a string literal or something else that lives as long as the program. A
    // picture with another number of frames would be cut up wrongly, since the count is fixed at
    // three.
    return {.image = picture, .frameCount = 3, .flags = kFlagToggle, .focusColor = kPaleFocus};
}

// A controller destination lists its many targets in seven columns.
inline constexpr FormExtras kDestinationColumns{.columns = 7};
// Each of these four constants serves nine rows, the six controller sets and the three LFO
// destinations, which makes 36 switches in all. A change to one constant reaches that element's
// switch in all nine. The rows carry a null parameter for them, so a value change in the document
// does not reach a switch through its row.
inline constexpr FormExtras kElementSwitch1 = elementSwitch("talvo_TLV_EL1.png");
// The switches form columns 38 pixels apart, at x 424, 462, 500 and 538 for elements 1 to 4. The
// element depth sliders share these columns. Once the LFO rows are shifted, the destination 1
// switches cover y 296 to 308 and run into the sliders at y 306, and the destination 3 switches
// run into the destination 2 sliders. Showing those sliders again would therefore mean undoing the
// shifts too.
inline constexpr FormExtras kElementSwitch2 = elementSwitch("talvo_TLV_EL2.png");
inline constexpr FormExtras kElementSwitch3 = elementSwitch("talvo_TLV_EL3.png");
// In object names the digit after "El" is the element and the suffix is the set or destination,
// with no suffix for the first: CSetEl4_3 is element 4 of set 3, and CLFOEl4 is element 4 of LFO
// destination 1. In parameter paths the elements count from 00, so the slider for element 4 is
// bound to a path that begins with 03.
inline constexpr FormExtras kElementSwitch4 = elementSwitch("talvo_TLV_EL4.png");
// A push button that opens the User LFO window; its picture's frames run inverted.
inline constexpr FormExtras kUserLFOButton{
    .image = "talvo_TLV_UserLFOBUTTON.png", .frameCount = 3, .flags = kFlagInvertedLogic};

// The controls in creation order, which is also the order Tab visits them,
// the groups aside. Radios are children of their set's group, at x 24 i.
// clang-format off
inline constexpr FormRow kRows[] = {
    // controller set 1
    {FormKind::Group, "buttonGroupCSet1", nullptr, {30, 42, 239, 13}, nullptr},
    {FormKind::RadioButton, "CSetFS_1", "buttonGroupCSet1", {0, 0, 23, 13}, "FEkNormalCommonController/kNrmComCtrlSrc1", kLookStrongFocus, sourceRadio(5)},
    {FormKind::RadioButton, "CSetFC1_1", "buttonGroupCSet1", {24, 0, 23, 13}, "FEkNormalCommonController/kNrmComCtrlSrc1", kLookStrongFocus, sourceRadio(4)},
    {FormKind::RadioButton, "CSetFC2_1", "buttonGroupCSet1", {48, 0, 23, 13}, "FEkNormalCommonController/kNrmComCtrlSrc1", kLookStrongFocus, sourceRadio(12)},
    {FormKind::RadioButton, "CSetBC_1", "buttonGroupCSet1", {72, 0, 23, 13}, "FEkNormalCommonController/kNrmComCtrlSrc1", kLookStrongFocus, sourceRadio(7)},
    {FormKind::RadioButton, "CSetAT_1", "buttonGroupCSet1", {96, 0, 23, 13}, "FEkNormalCommonController/kNrmComCtrlSrc1", kLookStrongFocus, sourceRadio(3)},
    {FormKind::RadioButton, "CSetPB_1", "buttonGroupCSet1", {120, 0, 23, 13}, "FEkNormalCommonController/kNrmComCtrlSrc1", kLookStrongFocus, sourceRadio(0)},
    {FormKind::RadioButton, "CSetMW_1", "buttonGroupCSet1", {144, 0, 23, 13}, "FEkNormalCommonController/kNrmComCtrlSrc1", kLookStrongFocus, sourceRadio(1)},
    {FormKind::RadioButton, "CSetRB_1", "buttonGroupCSet1", {168, 0, 23, 13}, "FEkNormalCommonController/kNrmComCtrlSrc1", kLookStrongFocus, sourceRadio(6)},
    {FormKind::RadioButton, "CSetAS1_1", "buttonGroupCSet1", {192, 0, 23, 13}, "FEkNormalCommonController/kNrmComCtrlSrc1", kLookStrongFocus, sourceRadio(8)},
    {FormKind::RadioButton, "CSetAS2_1", "buttonGroupCSet1", {216, 0, 23, 13}, "FEkNormalCommonController/kNrmComCtrlSrc1", kLookStrongFocus, sourceRadio(9)},
    {FormKind::TextSlider, "CCtrlDepth", nullptr, {279, 42, 25, 13}, "FEkNormalCommonController/kNrmComCtrlDepth1"},
    {FormKind::Dial, "cDial1", nullptr, {309, 34, 26, 26}, "FEkNormalCommonController/kNrmComCtrlDepth1", kLookNone, kKnob},
    {FormKind::Popup, "cPullDownMenu1", nullptr, {344, 42, 69, 13}, "FEkNormalCommonController/kNrmComCtrlDest1", kLookNone, kDestinationColumns},
    {FormKind::OnOffButton, "CSetEl1", nullptr, {424, 41, 35, 13}, nullptr, kLookNone, kElementSwitch1},
    {FormKind::OnOffButton, "CSetEl2", nullptr, {462, 41, 35, 13}, nullptr, kLookNone, kElementSwitch2},
    {FormKind::OnOffButton, "CSetEl3", nullptr, {500, 41, 35, 13}, nullptr, kLookNone, kElementSwitch3},
    {FormKind::OnOffButton, "CSetEl4", nullptr, {538, 41, 35, 13}, nullptr, kLookNone, kElementSwitch4},
    // controller set 2
    {FormKind::Group, "buttonGroupCSet2", nullptr, {30, 72, 239, 13}, nullptr},
    {FormKind::RadioButton, "CSetFS_2", "buttonGroupCSet2", {0, 0, 23, 13}, "FEkNormalCommonController/kNrmComCtrlSrc2", kLookStrongFocus, sourceRadio(5)},
    {FormKind::RadioButton, "CSetFC1_2", "buttonGroupCSet2", {24, 0, 23, 13}, "FEkNormalCommonController/kNrmComCtrlSrc2", kLookStrongFocus, sourceRadio(4)},
    {FormKind::RadioButton, "CSetFC2_2", "buttonGroupCSet2", {48, 0, 23, 13}, "FEkNormalCommonController/kNrmComCtrlSrc2", kLookStrongFocus, sourceRadio(12)},
    {FormKind::RadioButton, "CSetBC_2", "buttonGroupCSet2", {72, 0, 23, 13}, "FEkNormalCommonController/kNrmComCtrlSrc2", kLookStrongFocus, sourceRadio(7)},
    {FormKind::RadioButton, "CSetAT_2", "buttonGroupCSet2", {96, 0, 23, 13}, "FEkNormalCommonController/kNrmComCtrlSrc2", kLookStrongFocus, sourceRadio(3)},
    {FormKind::RadioButton, "CSetPB_2", "buttonGroupCSet2", {120, 0, 23, 13}, "FEkNormalCommonController/kNrmComCtrlSrc2", kLookStrongFocus, sourceRadio(0)},
    {FormKind::RadioButton, "CSetMW_2", "buttonGroupCSet2", {144, 0, 23, 13}, "FEkNormalCommonController/kNrmComCtrlSrc2", kLookStrongFocus, sourceRadio(1)},
    {FormKind::RadioButton, "CSetRB_2", "buttonGroupCSet2", {168, 0, 23, 13}, "FEkNormalCommonController/kNrmComCtrlSrc2", kLookStrongFocus, sourceRadio(6)},
    {FormKind::RadioButton, "CSetAS1_2", "buttonGroupCSet2", {192, 0, 23, 13}, "FEkNormalCommonController/kNrmComCtrlSrc2", kLookStrongFocus, sourceRadio(8)},
    {FormKind::RadioButton, "CSetAS2_2", "buttonGroupCSet2", {216, 0, 23, 13}, "FEkNormalCommonController/kNrmComCtrlSrc2", kLookStrongFocus, sourceRadio(9)},
    {FormKind::TextSlider, "CCtrlDepth_2", nullptr, {279, 72, 25, 13}, "FEkNormalCommonController/kNrmComCtrlDepth2"},
    {FormKind::Dial, "cDial1_2", nullptr, {309, 64, 26, 26}, "FEkNormalCommonController/kNrmComCtrlDepth2", kLookNone, kKnob},
    {FormKind::Popup, "cPullDownMenu1_2", nullptr, {343, 72, 69, 13}, "FEkNormalCommonController/kNrmComCtrlDest2", kLookNone, kDestinationColumns},
    {FormKind::OnOffButton, "CSetEl1_2", nullptr, {424, 71, 35, 13}, nullptr, kLookNone, kElementSwitch1},
    {FormKind::OnOffButton, "CSetEl2_2", nullptr, {462, 71, 35, 13}, nullptr, kLookNone, kElementSwitch2},
    {FormKind::OnOffButton, "CSetEl3_2", nullptr, {500, 71, 35, 13}, nullptr, kLookNone, kElementSwitch3},
    {FormKind::OnOffButton, "CSetEl4_2", nullptr, {538, 71, 35, 13}, nullptr, kLookNone, kElementSwitch4},
    // controller set 3
    {FormKind::Group, "buttonGroupCSet3", nullptr, {30, 102, 239, 13}, nullptr},
    {FormKind::RadioButton, "CSetFS_3", "buttonGroupCSet3", {0, 0, 23, 13}, "FEkNormalCommonController/kNrmComCtrlSrc3", kLookStrongFocus, sourceRadio(5)},
    {FormKind::RadioButton, "CSetFC1_3", "buttonGroupCSet3", {24, 0, 23, 13}, "FEkNormalCommonController/kNrmComCtrlSrc3", kLookStrongFocus, sourceRadio(4)},
    {FormKind::RadioButton, "CSetFC2_3", "buttonGroupCSet3", {48, 0, 23, 13}, "FEkNormalCommonController/kNrmComCtrlSrc3", kLookStrongFocus, sourceRadio(12)},
    {FormKind::RadioButton, "CSetBC_3", "buttonGroupCSet3", {72, 0, 23, 13}, "FEkNormalCommonController/kNrmComCtrlSrc3", kLookStrongFocus, sourceRadio(7)},
    {FormKind::RadioButton, "CSetAT_3", "buttonGroupCSet3", {96, 0, 23, 13}, "FEkNormalCommonController/kNrmComCtrlSrc3", kLookStrongFocus, sourceRadio(3)},
    {FormKind::RadioButton, "CSetPB_3", "buttonGroupCSet3", {120, 0, 23, 13}, "FEkNormalCommonController/kNrmComCtrlSrc3", kLookStrongFocus, sourceRadio(0)},
    {FormKind::RadioButton, "CSetMW_3", "buttonGroupCSet3", {144, 0, 23, 13}, "FEkNormalCommonController/kNrmComCtrlSrc3", kLookStrongFocus, sourceRadio(1)},
    {FormKind::RadioButton, "CSetRB_3", "buttonGroupCSet3", {168, 0, 23, 13}, "FEkNormalCommonController/kNrmComCtrlSrc3", kLookStrongFocus, sourceRadio(6)},
    {FormKind::RadioButton, "CSetAS1_3", "buttonGroupCSet3", {192, 0, 23, 13}, "FEkNormalCommonController/kNrmComCtrlSrc3", kLookStrongFocus, sourceRadio(8)},
    {FormKind::RadioButton, "CSetAS2_3", "buttonGroupCSet3", {216, 0, 23, 13}, "FEkNormalCommonController/kNrmComCtrlSrc3", kLookStrongFocus, sourceRadio(9)},
    {FormKind::TextSlider, "CCtrlDepth_3", nullptr, {280, 102, 25, 13}, "FEkNormalCommonController/kNrmComCtrlDepth3"},
    {FormKind::Dial, "cDial1_2_2", nullptr, {308, 93, 26, 26}, "FEkNormalCommonController/kNrmComCtrlDepth3", kLookNone, kKnob},
    {FormKind::Popup, "cPullDownMenu1_3", nullptr, {344, 102, 69, 13}, "FEkNormalCommonController/kNrmComCtrlDest3", kLookNone, kDestinationColumns},
    {FormKind::OnOffButton, "CSetEl1_3", nullptr, {424, 101, 35, 13}, nullptr, kLookNone, kElementSwitch1},
    {FormKind::OnOffButton, "CSetEl2_3", nullptr, {462, 101, 35, 13}, nullptr, kLookNone, kElementSwitch2},
    {FormKind::OnOffButton, "CSetEl3_3", nullptr, {500, 101, 35, 13}, nullptr, kLookNone, kElementSwitch3},
    {FormKind::OnOffButton, "CSetEl4_3", nullptr, {538, 101, 35, 13}, nullptr, kLookNone, kElementSwitch4},
    // controller set 4
    {FormKind::Group, "buttonGroupCSet4", nullptr, {30, 132, 239, 13}, nullptr},
    {FormKind::RadioButton, "CSetFS_4", "buttonGroupCSet4", {0, 0, 23, 13}, "FEkNormalCommonController/kNrmComCtrlSrc4", kLookStrongFocus, sourceRadio(5)},
    {FormKind::RadioButton, "CSetFC1_4", "buttonGroupCSet4", {24, 0, 23, 13}, "FEkNormalCommonController/kNrmComCtrlSrc4", kLookStrongFocus, sourceRadio(4)},
    {FormKind::RadioButton, "CSetFC2_4", "buttonGroupCSet4", {48, 0, 23, 13}, "FEkNormalCommonController/kNrmComCtrlSrc4", kLookStrongFocus, sourceRadio(12)},
    {FormKind::RadioButton, "CSetBC_4", "buttonGroupCSet4", {72, 0, 23, 13}, "FEkNormalCommonController/kNrmComCtrlSrc4", kLookStrongFocus, sourceRadio(7)},
    {FormKind::RadioButton, "CSetAT_4", "buttonGroupCSet4", {96, 0, 23, 13}, "FEkNormalCommonController/kNrmComCtrlSrc4", kLookStrongFocus, sourceRadio(3)},
    {FormKind::RadioButton, "CSetPB_4", "buttonGroupCSet4", {120, 0, 23, 13}, "FEkNormalCommonController/kNrmComCtrlSrc4", kLookStrongFocus, sourceRadio(0)},
    {FormKind::RadioButton, "CSetMW_4", "buttonGroupCSet4", {144, 0, 23, 13}, "FEkNormalCommonController/kNrmComCtrlSrc4", kLookStrongFocus, sourceRadio(1)},
    {FormKind::RadioButton, "CSetRB_4", "buttonGroupCSet4", {168, 0, 23, 13}, "FEkNormalCommonController/kNrmComCtrlSrc4", kLookStrongFocus, sourceRadio(6)},
    {FormKind::RadioButton, "CSetAS1_4", "buttonGroupCSet4", {192, 0, 23, 13}, "FEkNormalCommonController/kNrmComCtrlSrc4", kLookStrongFocus, sourceRadio(8)},
    {FormKind::RadioButton, "CSetAS2_4", "buttonGroupCSet4", {216, 0, 23, 13}, "FEkNormalCommonController/kNrmComCtrlSrc4", kLookStrongFocus, sourceRadio(9)},
    {FormKind::TextSlider, "CCtrlDepth_4", nullptr, {280, 132, 25, 13}, "FEkNormalCommonController/kNrmComCtrlDepth4"},
    {FormKind::Dial, "cDial1_2_2_2", nullptr, {309, 125, 26, 26}, "FEkNormalCommonController/kNrmComCtrlDepth4", kLookNone, kKnob},
    {FormKind::Popup, "cPullDownMenu1_4", nullptr, {342, 132, 69, 13}, "FEkNormalCommonController/kNrmComCtrlDest4", kLookNone, kDestinationColumns},
    {FormKind::OnOffButton, "CSetEl1_4", nullptr, {424, 131, 35, 13}, nullptr, kLookNone, kElementSwitch1},
    {FormKind::OnOffButton, "CSetEl2_4", nullptr, {462, 131, 35, 13}, nullptr, kLookNone, kElementSwitch2},
    {FormKind::OnOffButton, "CSetEl3_4", nullptr, {500, 131, 35, 13}, nullptr, kLookNone, kElementSwitch3},
    {FormKind::OnOffButton, "CSetEl4_4", nullptr, {538, 131, 35, 13}, nullptr, kLookNone, kElementSwitch4},
    // controller set 5
    {FormKind::Group, "buttonGroupCSet5", nullptr, {30, 162, 239, 13}, nullptr},
    {FormKind::RadioButton, "CSetFS_5", "buttonGroupCSet5", {0, 0, 23, 13}, "FEkNormalCommonController/kNrmComCtrlSrc5", kLookStrongFocus, sourceRadio(5)},
    {FormKind::RadioButton, "CSetFC1_5", "buttonGroupCSet5", {24, 0, 23, 13}, "FEkNormalCommonController/kNrmComCtrlSrc5", kLookStrongFocus, sourceRadio(4)},
    {FormKind::RadioButton, "CSetFC2_5", "buttonGroupCSet5", {48, 0, 23, 13}, "FEkNormalCommonController/kNrmComCtrlSrc5", kLookStrongFocus, sourceRadio(12)},
    {FormKind::RadioButton, "CSetBC_5", "buttonGroupCSet5", {72, 0, 23, 13}, "FEkNormalCommonController/kNrmComCtrlSrc5", kLookStrongFocus, sourceRadio(7)},
    {FormKind::RadioButton, "CSetAT_5", "buttonGroupCSet5", {96, 0, 23, 13}, "FEkNormalCommonController/kNrmComCtrlSrc5", kLookStrongFocus, sourceRadio(3)},
    {FormKind::RadioButton, "CSetPB_5", "buttonGroupCSet5", {120, 0, 23, 13}, "FEkNormalCommonController/kNrmComCtrlSrc5", kLookStrongFocus, sourceRadio(0)},
    {FormKind::RadioButton, "CSetMW_5", "buttonGroupCSet5", {144, 0, 23, 13}, "FEkNormalCommonController/kNrmComCtrlSrc5", kLookStrongFocus, sourceRadio(1)},
    {FormKind::RadioButton, "CSetRB_5", "buttonGroupCSet5", {168, 0, 23, 13}, "FEkNormalCommonController/kNrmComCtrlSrc5", kLookStrongFocus, sourceRadio(6)},
    {FormKind::RadioButton, "CSetAS1_5", "buttonGroupCSet5", {192, 0, 23, 13}, "FEkNormalCommonController/kNrmComCtrlSrc5", kLookStrongFocus, sourceRadio(8)},
    {FormKind::RadioButton, "CSetAS2_5", "buttonGroupCSet5", {216, 0, 23, 13}, "FEkNormalCommonController/kNrmComCtrlSrc5", kLookStrongFocus, sourceRadio(9)},
    {FormKind::TextSlider, "CCtrlDepth_5", nullptr, {280, 162, 25, 13}, "FEkNormalCommonController/kNrmComCtrlDepth5"},
    {FormKind::Dial, "cDial1_2_2_2_2", nullptr, {309, 153, 26, 26}, "FEkNormalCommonController/kNrmComCtrlDepth5", kLookNone, kKnob},
    {FormKind::Popup, "cPullDownMenu1_5", nullptr, {341, 162, 69, 13}, "FEkNormalCommonController/kNrmComCtrlDest5", kLookNone, kDestinationColumns},
    {FormKind::OnOffButton, "CSetEl1_5", nullptr, {424, 161, 35, 13}, nullptr, kLookNone, kElementSwitch1},
    {FormKind::OnOffButton, "CSetEl2_5", nullptr, {462, 161, 35, 13}, nullptr, kLookNone, kElementSwitch2},
    {FormKind::OnOffButton, "CSetEl3_5", nullptr, {500, 161, 35, 13}, nullptr, kLookNone, kElementSwitch3},
    {FormKind::OnOffButton, "CSetEl4_5", nullptr, {538, 161, 35, 13}, nullptr, kLookNone, kElementSwitch4},
    // controller set 6
    {FormKind::Group, "buttonGroupCSet6", nullptr, {30, 192, 239, 13}, nullptr},
    {FormKind::RadioButton, "CSetFS_6", "buttonGroupCSet6", {0, 0, 23, 13}, "FEkNormalCommonController/kNrmComCtrlSrc6", kLookStrongFocus, sourceRadio(5)},
    {FormKind::RadioButton, "CSetFC1_6", "buttonGroupCSet6", {24, 0, 23, 13}, "FEkNormalCommonController/kNrmComCtrlSrc6", kLookStrongFocus, sourceRadio(4)},
    {FormKind::RadioButton, "CSetFC2_6", "buttonGroupCSet6", {48, 0, 23, 13}, "FEkNormalCommonController/kNrmComCtrlSrc6", kLookStrongFocus, sourceRadio(12)},
    {FormKind::RadioButton, "CSetBC_6", "buttonGroupCSet6", {72, 0, 23, 13}, "FEkNormalCommonController/kNrmComCtrlSrc6", kLookStrongFocus, sourceRadio(7)},
    {FormKind::RadioButton, "CSetAT_6", "buttonGroupCSet6", {96, 0, 23, 13}, "FEkNormalCommonController/kNrmComCtrlSrc6", kLookStrongFocus, sourceRadio(3)},
    {FormKind::RadioButton, "CSetPB_6", "buttonGroupCSet6", {120, 0, 23, 13}, "FEkNormalCommonController/kNrmComCtrlSrc6", kLookStrongFocus, sourceRadio(0)},
    {FormKind::RadioButton, "CSetMW_6", "buttonGroupCSet6", {144, 0, 23, 13}, "FEkNormalCommonController/kNrmComCtrlSrc6", kLookStrongFocus, sourceRadio(1)},
    {FormKind::RadioButton, "CSetRB_6", "buttonGroupCSet6", {168, 0, 23, 13}, "FEkNormalCommonController/kNrmComCtrlSrc6", kLookStrongFocus, sourceRadio(6)},
    {FormKind::RadioButton, "CSetAS1_6", "buttonGroupCSet6", {192, 0, 23, 13}, "FEkNormalCommonController/kNrmComCtrlSrc6", kLookStrongFocus, sourceRadio(8)},
    {FormKind::RadioButton, "CSetAS2_6", "buttonGroupCSet6", {216, 0, 23, 13}, "FEkNormalCommonController/kNrmComCtrlSrc6", kLookStrongFocus, sourceRadio(9)},
    {FormKind::TextSlider, "CCtrlDepth_6", nullptr, {279, 192, 25, 13}, "FEkNormalCommonController/kNrmComCtrlDepth6"},
    {FormKind::Dial, "cDial1_2_2_2_2_2", nullptr, {308, 184, 26, 26}, "FEkNormalCommonController/kNrmComCtrlDepth6", kLookNone, kKnob},
    {FormKind::Popup, "cPullDownMenu1_6", nullptr, {343, 192, 69, 13}, "FEkNormalCommonController/kNrmComCtrlDest6", kLookNone, kDestinationColumns},
    {FormKind::OnOffButton, "CSetEl1_6", nullptr, {424, 191, 35, 13}, nullptr, kLookNone, kElementSwitch1},
    {FormKind::OnOffButton, "CSetEl2_6", nullptr, {462, 191, 35, 13}, nullptr, kLookNone, kElementSwitch2},
    {FormKind::OnOffButton, "CSetEl3_6", nullptr, {500, 191, 35, 13}, nullptr, kLookNone, kElementSwitch3},
    {FormKind::OnOffButton, "CSetEl4_6", nullptr, {538, 191, 35, 13}, nullptr, kLookNone, kElementSwitch4},
    // the common LFO
    {FormKind::Popup, "cPullDownMenu1_7_4", nullptr, {50, 259, 45, 13}, "FEkNormalCommonLFO/kNrmComLFOWave", kLookStrongFocus},
    {FormKind::TextSlider, "CCtrlDepth_7_4", nullptr, {50, 282, 45, 12}, "FEkNormalCommonLFO/kNrmComLFOSpeed"},
    {FormKind::Popup, "cPullDownMenu1_7_4_2_2", nullptr, {50, 303, 45, 13}, "FEkNormalCommonLFO/kNrmComLFOPhase", kLookStrongFocus},
    {FormKind::Popup, "cPullDownMenu1_7_4_2_3", nullptr, {50, 325, 45, 13}, "FEkNormalCommonLFO/kNrmComLFOKeyOnReset", kLookStrongFocus},
    {FormKind::Popup, "cPullDownMenu1_7_4_2_4", nullptr, {50, 347, 45, 13}, "FEkNormalCommonLFO/kNrmComLFOTempoSync", kLookStrongFocus},
    {FormKind::TextSlider, "CCtrlDepth_7_4_2", nullptr, {50, 370, 45, 12}, "FEkNormalCommonLFO/kNrmComLFOTempoSpeed"},
    {FormKind::TextSlider, "CCtrlDepth_LFORandomSpeedDepth", nullptr, {50, 392, 45, 12}, "FEkNormalCommonLFO/kNrmComLFORandomSpeedDepth"},
    {FormKind::OnOffButton, "cOnOffButton1", nullptr, {101, 257, 57, 16}, nullptr, kLookNone, kUserLFOButton},
    {FormKind::Popup, "cPullDownMenu_LFOPhaseOffset_1", nullptr, {431, 260, 24, 13}, "00kNormalElementLFO/kNrmElmLFOPhaseOffset", kLookStrongFocus},
    {FormKind::Popup, "cPullDownMenu_LFOPhaseOffset_2", nullptr, {469, 260, 24, 13}, "01kNormalElementLFO/kNrmElmLFOPhaseOffset", kLookStrongFocus},
    {FormKind::Popup, "cPullDownMenu_LFOPhaseOffset_3", nullptr, {505, 260, 24, 13}, "02kNormalElementLFO/kNrmElmLFOPhaseOffset", kLookStrongFocus},
    {FormKind::Popup, "cPullDownMenu_LFOPhaseOffset_4", nullptr, {543, 260, 24, 13}, "03kNormalElementLFO/kNrmElmLFOPhaseOffset", kLookStrongFocus},
    // LFO destination 1
    {FormKind::TextSlider, "CCtrlDepth_7", nullptr, {280, 291, 25, 13}, "FEkNormalCommonLFO/kNrmComLFODepth1"},
    {FormKind::Dial, "cDial1_3", nullptr, {309, 283, 26, 26}, "FEkNormalCommonLFO/kNrmComLFODepth1", kLookNone, kKnob},
    {FormKind::Popup, "cPullDownMenu1_7", nullptr, {341, 291, 74, 13}, "FEkNormalCommonLFO/kNrmComLFODest1", kLookStrongFocus},
    {FormKind::OnOffButton, "CLFOEl1", nullptr, {424, 290, 35, 13}, nullptr, kLookNone, kElementSwitch1},
    {FormKind::OnOffButton, "CLFOEl2", nullptr, {462, 290, 35, 13}, nullptr, kLookNone, kElementSwitch2},
    {FormKind::OnOffButton, "CLFOEl3", nullptr, {500, 290, 35, 13}, nullptr, kLookNone, kElementSwitch3},
    {FormKind::OnOffButton, "CLFOEl4", nullptr, {538, 290, 35, 13}, nullptr, kLookNone, kElementSwitch4},
    {FormKind::TextSlider, "CCtrlDepth_LFODepth1_1", nullptr, {430, 306, 25, 14}, "00kNormalElementLFO/kNrmElmLFODepth1"},
    {FormKind::TextSlider, "CCtrlDepth_LFODepth1_2", nullptr, {468, 306, 25, 14}, "01kNormalElementLFO/kNrmElmLFODepth1"},
    {FormKind::TextSlider, "CCtrlDepth_LFODepth1_3", nullptr, {506, 306, 25, 14}, "02kNormalElementLFO/kNrmElmLFODepth1"},
    {FormKind::TextSlider, "CCtrlDepth_LFODepth1_4", nullptr, {545, 306, 25, 14}, "03kNormalElementLFO/kNrmElmLFODepth1"},
    // LFO destination 2
    {FormKind::TextSlider, "CCtrlDepth_7_2", nullptr, {279, 333, 25, 13}, "FEkNormalCommonLFO/kNrmComLFODepth2"},
    {FormKind::Dial, "cDial1_4", nullptr, {309, 326, 26, 26}, "FEkNormalCommonLFO/kNrmComLFODepth2", kLookNone, kKnob},
    {FormKind::Popup, "cPullDownMenu1_7_2", nullptr, {341, 333, 74, 13}, "FEkNormalCommonLFO/kNrmComLFODest2", kLookStrongFocus},
    {FormKind::OnOffButton, "CLFOEl1_2", nullptr, {424, 332, 35, 13}, nullptr, kLookNone, kElementSwitch1},
    {FormKind::OnOffButton, "CLFOEl2_2", nullptr, {462, 332, 35, 13}, nullptr, kLookNone, kElementSwitch2},
    {FormKind::OnOffButton, "CLFOEl3_2", nullptr, {500, 332, 35, 13}, nullptr, kLookNone, kElementSwitch3},
    {FormKind::OnOffButton, "CLFOEl4_2", nullptr, {538, 332, 35, 13}, nullptr, kLookNone, kElementSwitch4},
    {FormKind::TextSlider, "CCtrlDepth_LFODepth2_1", nullptr, {430, 349, 25, 14}, "00kNormalElementLFO/kNrmElmLFODepth2"},
    {FormKind::TextSlider, "CCtrlDepth_LFODepth2_2", nullptr, {468, 349, 25, 14}, "01kNormalElementLFO/kNrmElmLFODepth2"},
    {FormKind::TextSlider, "CCtrlDepth_LFODepth2_3", nullptr, {506, 349, 25, 14}, "02kNormalElementLFO/kNrmElmLFODepth2"},
    {FormKind::TextSlider, "CCtrlDepth_LFODepth2_4", nullptr, {545, 349, 25, 14}, "03kNormalElementLFO/kNrmElmLFODepth2"},
    // LFO destination 3
    {FormKind::TextSlider, "CCtrlDepth_7_2_2", nullptr, {280, 375, 25, 13}, "FEkNormalCommonLFO/kNrmComLFODepth3"},
    {FormKind::Dial, "cDial1_5", nullptr, {308, 367, 26, 26}, "FEkNormalCommonLFO/kNrmComLFODepth3", kLookNone, kKnob},
    {FormKind::Popup, "cPullDownMenu1_7_3", nullptr, {341, 375, 74, 13}, "FEkNormalCommonLFO/kNrmComLFODest3", kLookStrongFocus},
    {FormKind::OnOffButton, "CLFOEl1_3", nullptr, {424, 374, 35, 13}, nullptr, kLookNone, kElementSwitch1},
    {FormKind::OnOffButton, "CLFOEl2_3", nullptr, {462, 374, 35, 13}, nullptr, kLookNone, kElementSwitch2},
    {FormKind::OnOffButton, "CLFOEl3_3", nullptr, {500, 374, 35, 13}, nullptr, kLookNone, kElementSwitch3},
    {FormKind::OnOffButton, "CLFOEl4_3", nullptr, {538, 374, 35, 13}, nullptr, kLookNone, kElementSwitch4},
    {FormKind::TextSlider, "CCtrlDepth_LFODepth3_1", nullptr, {430, 391, 25, 14}, "00kNormalElementLFO/kNrmElmLFODepth3"},
    {FormKind::TextSlider, "CCtrlDepth_LFODepth3_2", nullptr, {468, 391, 25, 14}, "01kNormalElementLFO/kNrmElmLFODepth3"},
    {FormKind::TextSlider, "CCtrlDepth_LFODepth3_3", nullptr, {506, 391, 25, 14}, "02kNormalElementLFO/kNrmElmLFODepth3"},
    {FormKind::TextSlider, "CCtrlDepth_LFODepth3_4", nullptr, {545, 391, 25, 14}, "03kNormalElementLFO/kNrmElmLFODepth3"},
};
// clang-format on

// The LFO destination rows onto the background's rows, and the controls
// this model lacks hidden and unbound.
// clang-format off
inline constexpr auto kLFOAdjustments = std::to_array<FormInitAdjustment>({
    movedBy(kRows, "CCtrlDepth_7", 0, 6),
    movedBy(kRows, "cDial1_3", 0, 6),
    movedBy(kRows, "cPullDownMenu1_7", 0, 6),
    movedBy(kRows, "CLFOEl1", 0, 6),
    movedBy(kRows, "CLFOEl2", 0, 6),
    movedBy(kRows, "CLFOEl3", 0, 6),
    movedBy(kRows, "CLFOEl4", 0, 6),
    movedBy(kRows, "CCtrlDepth_7_2", 0, -5),
    movedBy(kRows, "cDial1_4", 0, -5),
    movedBy(kRows, "cPullDownMenu1_7_2", 0, -5),
    movedBy(kRows, "CLFOEl1_2", 0, -5),
    movedBy(kRows, "CLFOEl2_2", 0, -5),
    movedBy(kRows, "CLFOEl3_2", 0, -5),
    movedBy(kRows, "CLFOEl4_2", 0, -5),
    movedBy(kRows, "CCtrlDepth_7_2_2", 0, -16),
    movedBy(kRows, "cDial1_5", 0, -16),
    movedBy(kRows, "cPullDownMenu1_7_3", 0, -16),
    movedBy(kRows, "CLFOEl1_3", 0, -16),
    movedBy(kRows, "CLFOEl2_3", 0, -16),
    movedBy(kRows, "CLFOEl3_3", 0, -16),
    movedBy(kRows, "CLFOEl4_3", 0, -16),
    {"CCtrlDepth_LFORandomSpeedDepth", FormAdjustment::HideUnbind},
    {"cPullDownMenu_LFOPhaseOffset_1", FormAdjustment::HideUnbind},
    {"cPullDownMenu_LFOPhaseOffset_2", FormAdjustment::HideUnbind},
    {"cPullDownMenu_LFOPhaseOffset_3", FormAdjustment::HideUnbind},
    {"cPullDownMenu_LFOPhaseOffset_4", FormAdjustment::HideUnbind},
    {"CCtrlDepth_LFODepth1_1", FormAdjustment::HideUnbind},
    {"CCtrlDepth_LFODepth1_2", FormAdjustment::HideUnbind},
    {"CCtrlDepth_LFODepth1_3", FormAdjustment::HideUnbind},
    {"CCtrlDepth_LFODepth1_4", FormAdjustment::HideUnbind},
    {"CCtrlDepth_LFODepth2_1", FormAdjustment::HideUnbind},
    {"CCtrlDepth_LFODepth2_2", FormAdjustment::HideUnbind},
    {"CCtrlDepth_LFODepth2_3", FormAdjustment::HideUnbind},
    {"CCtrlDepth_LFODepth2_4", FormAdjustment::HideUnbind},
    {"CCtrlDepth_LFODepth3_1", FormAdjustment::HideUnbind},
    {"CCtrlDepth_LFODepth3_2", FormAdjustment::HideUnbind},
    {"CCtrlDepth_LFODepth3_3", FormAdjustment::HideUnbind},
    {"CCtrlDepth_LFODepth3_4", FormAdjustment::HideUnbind},
});
// clang-format on

// What the window changes once the form stands, in this order: the source
// numbers the device uses, RB out of the sets, AS1 and AS2 to its place,
// the LFO rows' changes, and the groups narrowed to nine radios.
inline constexpr auto kInitAdjustments = joined(sourceAdjustments<6>(kRows), kLFOAdjustments, narrowedGroups<6>(kRows));

// Counts the rows of one kind during compilation, which lets tabChain size its array from the
// table itself. It has to stand after kRows and before tabChain, because both are needed in a
// constant expression. The present table gives 6 groups, 60 radios, 24 text sliders, 9 dials, 17
// popups and 37 on/off buttons, together 153. A kind without rows gives 0.
constexpr std::size_t countOf(FormKind kind)
{
    std::size_t count = 0;
    // Goes through the rows as written, before any adjustment, so controls that are hidden or
    // taken out at start-up still count.
    for (const FormRow& row : kRows)
        count += row.kind == kind ? 1 : 0;
    return count;
}

// Every control but the groups, in creation order.
constexpr auto tabChain()
{
    // The size is 153 rows less 6 groups, so 147 names. It is part of the return type, which is
    // why the function returns auto. The braces start all entries as null, as constant evaluation
    // may not read unset values, and the loop then fills every one. The size and the loop must
    // leave out the same kinds: a size too small would fail to compile, and one too large would
    // leave null names at the end of the chain.
    std::array<const char*, std::size(kRows) - countOf(FormKind::Group)> names{};
    // Runs separately from the row position because skipped groups leave no gap. Row 0 is the
    // group of set 1, so row 1 goes to entry 0. Row 18 is the group of set 2, so row 19 goes to
    // entry 17, and the last row, 152, lands in entry 146.
    std::size_t next = 0;
    // Table order decides the result, so moving a row changes where Tab goes next even if the
    // control stays in the same place on screen. Radios are taken up one by one although they
    // belong to a group. Only the pointers to the names are copied; the text stays in the literals
    // of the rows.
    for (const FormRow& row : kRows)
        if (row.kind != FormKind::Group)
            names[next++] = row.name;
    // By now the index equals the array size, so no null entry is left.
    return names;
}

// Worked out once by the compiler, so the chain costs no work at run time and a new row joins it
// without further edits. It begins with CSetFS_1 and ends with CCtrlDepth_LFODepth3_4. The 17
// controls that kLFOAdjustments hides are still listed, because only kRows is read; Qt passes over
// hidden widgets when Tab is pressed. The radios AS1 and AS2 move one place to the left at
// start-up, from x 192 and 216 to 168 and 192, but their order in the chain stays the same.
inline constexpr auto kTabChain = tabChain();

} // namespace CtrlSetComLFOForms
