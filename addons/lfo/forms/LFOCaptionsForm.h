#pragma once

#include "addons/lfo/forms/CtrlSetComLFOForm.h"
#include "addons/shared/painters/PanelCaptions.h"

#include <span>

// The lettering of the LFO add-on's four backgrounds, beside the form tables.
// The common window's captions are placed against its form after the
// window's own adjustments; the other three against where their windows put
// their controls, given here as anchors in window coordinates.
namespace LFOCaptions {

// One background: its lettering, what it is placed against, and the black
// fields and round marks printed on the panel.
struct BackgroundTable {
    const char* name;
    FormSize size;
    std::span<const PanelCaptionTable> lettering;
    // Empty: the common window's controls after its adjustments.
    std::span<const PanelAnchor> anchors;
    std::span<const FormRect> blackFields;
    std::span<const FormRect> marks; // a dot inscribed in each
};

// The source columns of a controller set as the windows leave them once RB
// is taken out: nine places from x 30 at a pitch of 24, captioned over the
// first set's radios.
inline constexpr PanelCaption kSourceCaptions[] = {
    {"CSetFS_1", CaptionSide::Above, "FS"},
    {"CSetFC1_1", CaptionSide::Above, "FC1"},
    {"CSetFC2_1", CaptionSide::Above, "FC2"},
    {"CSetBC_1", CaptionSide::Above, "BC"},
    {"CSetAT_1", CaptionSide::Above, "AT"},
    {"CSetPB_1", CaptionSide::Above, "PB"},
    {"CSetMW_1", CaptionSide::Above, "MW"},
    {"CSetAS1_1", CaptionSide::Above, "AS1"},
    {"CSetAS2_1", CaptionSide::Above, "AS2"},
};

// The set numbers beside the radio strips of the drum window's six sets; the
// plug-in window has the first two.
inline constexpr PanelCaption kSetNumbers[] = {
    {"buttonGroupCSet1", CaptionSide::Left, "1"},
    {"buttonGroupCSet2", CaptionSide::Left, "2"},
    {"buttonGroupCSet3", CaptionSide::Left, "3"},
    {"buttonGroupCSet4", CaptionSide::Left, "4"},
    {"buttonGroupCSet5", CaptionSide::Left, "5"},
    {"buttonGroupCSet6", CaptionSide::Left, "6"},
};

inline constexpr PanelCaptionTable kSourceColumns{nullptr, nullptr, {}, kSourceCaptions, {}};
inline constexpr PanelCaptionTable kSixSets{nullptr, nullptr, {}, kSetNumbers, {}};
inline constexpr PanelCaptionTable kTwoSets{nullptr, nullptr, {}, std::span(kSetNumbers).first(2), {}};

// ---- the common controller-set and LFO window

inline constexpr PanelSection kNormalSections[] = {
    {{4, 14, 577, 204}, "CONTROLLER SET"},
    {{4, 238, 577, 175}, "COMMON LFO"},
};

// The element switches' caption stands over the middle of their four columns.
inline constexpr int kElementColumnsMiddle = 19;

inline constexpr PanelCaption kNormalCaptions[] = {
    {"CCtrlDepth", CaptionSide::Above, "DEPTH"},
    {"cPullDownMenu1", CaptionSide::Above, "DESTINATION"},
    {"CSetEl2", CaptionSide::Above, "ELEMENT", kElementColumnsMiddle},
    // The LFO's settings stand in a column too narrow for the longer names
    // on one line.
    {"cPullDownMenu1_7_4", CaptionSide::Left, "WAVE"},
    {"CCtrlDepth_7_4", CaptionSide::Left, "SPEED"},
    {"cPullDownMenu1_7_4_2_2", CaptionSide::Left, "PHASE"},
    {"cPullDownMenu1_7_4_2_3", CaptionSide::Left, "KEY ON\nRESET"},
    {"cPullDownMenu1_7_4_2_4", CaptionSide::Left, "TEMPO\nSYNC"},
    {"CCtrlDepth_7_4_2", CaptionSide::Left, "TEMPO\nSPEED"},
    {"CCtrlDepth_7", CaptionSide::Above, "DEPTH"},
    {"cPullDownMenu1_7", CaptionSide::Above, "DESTINATION"},
    {"CLFOEl2", CaptionSide::Above, "ELEMENT", kElementColumnsMiddle},
    {"CCtrlDepth_7", CaptionSide::Left, "1"},
    {"CCtrlDepth_7_2", CaptionSide::Left, "2"},
    {"CCtrlDepth_7_2_2", CaptionSide::Left, "3"},
};

inline constexpr PanelCaptionTable kNormalLettering[] = {
    kSourceColumns,
    kSixSets,
    {CtrlSetComLFOForms::kBackground, nullptr, kNormalSections, kNormalCaptions, {}},
};

inline constexpr FormRect kNormalBlackFields[] = {CtrlSetComLFOForms::kGraphRect};

// ---- the drum controller-set window

// Rows 42 + 30 (n - 1); the knobs stand a little above their rows.
inline constexpr PanelAnchor kDrumAnchors[] = {
    {"buttonGroupCSet1", {30, 42, 215, 13}},  {"buttonGroupCSet2", {30, 72, 215, 13}},
    {"buttonGroupCSet3", {30, 102, 215, 13}}, {"buttonGroupCSet4", {30, 132, 215, 13}},
    {"buttonGroupCSet5", {30, 162, 215, 13}}, {"buttonGroupCSet6", {30, 192, 215, 13}},
    {"CSetFS_1", {30, 42, 23, 13}},           {"CSetFC1_1", {54, 42, 23, 13}},
    {"CSetFC2_1", {78, 42, 23, 13}},          {"CSetBC_1", {102, 42, 23, 13}},
    {"CSetAT_1", {126, 42, 23, 13}},          {"CSetPB_1", {150, 42, 23, 13}},
    {"CSetMW_1", {174, 42, 23, 13}},          {"CSetAS1_1", {198, 42, 23, 13}},
    {"CSetAS2_1", {222, 42, 23, 13}},         {"CCtrlDepth", {279, 42, 25, 12}},
    {"CCtrlDepth_2", {279, 72, 25, 12}},      {"CCtrlDepth_3", {279, 102, 25, 12}},
    {"CCtrlDepth_4", {279, 132, 25, 12}},     {"CCtrlDepth_5", {279, 162, 25, 12}},
    {"CCtrlDepth_6", {279, 192, 25, 12}},     {"cDial1", {309, 34, 26, 26}},
    {"cDial1_2", {309, 64, 26, 26}},          {"cDial1_2_2", {308, 93, 26, 26}},
    {"cDial1_2_2_2", {309, 125, 26, 26}},     {"cDial1_2_2_2_2", {309, 153, 26, 26}},
    {"cDial1_2_2_2_2_2", {309, 184, 26, 26}}, {"cPullDownMenu1", {343, 42, 69, 12}},
    {"cPullDownMenu1_2", {343, 72, 69, 12}},  {"cPullDownMenu1_3", {343, 102, 69, 12}},
    {"cPullDownMenu1_4", {343, 132, 69, 12}}, {"cPullDownMenu1_5", {343, 162, 69, 12}},
    {"cPullDownMenu1_6", {343, 192, 69, 12}},
};

inline constexpr PanelSection kDrumSections[] = {
    {{4, 14, 423, 204}, "CONTROLLER SET"},
};

inline constexpr PanelCaption kDrumCaptions[] = {
    {"CCtrlDepth", CaptionSide::Above, "DEPTH"},
    {"cPullDownMenu1", CaptionSide::Above, "DESTINATION"},
};

inline constexpr PanelCaptionTable kDrumLettering[] = {
    kSourceColumns,
    kSixSets,
    {"talvo_TLV_DrumController.png", nullptr, kDrumSections, kDrumCaptions, {}},
};

// ---- the plug-in controller-set window

// Two sets on the drum window's rows, and below them the controller grid:
// dial rows 144 (MW), 177 (AT), 209 (AC1), each depth also as a number box
// to the dial's left.
inline constexpr PanelAnchor kPluginAnchors[] = {
    {"buttonGroupCSet1", {30, 42, 215, 13}},
    {"buttonGroupCSet2", {30, 72, 215, 13}},
    {"CSetFS_1", {30, 42, 23, 13}},
    {"CSetFC1_1", {54, 42, 23, 13}},
    {"CSetFC2_1", {78, 42, 23, 13}},
    {"CSetBC_1", {102, 42, 23, 13}},
    {"CSetAT_1", {126, 42, 23, 13}},
    {"CSetPB_1", {150, 42, 23, 13}},
    {"CSetMW_1", {174, 42, 23, 13}},
    {"CSetAS1_1", {198, 42, 23, 13}},
    {"CSetAS2_1", {222, 42, 23, 13}},
    {"CSetFS_2", {30, 72, 23, 13}},
    {"CSetFC1_2", {54, 72, 23, 13}},
    {"CSetFC2_2", {78, 72, 23, 13}},
    {"CSetBC_2", {102, 72, 23, 13}},
    {"CSetAT_2", {126, 72, 23, 13}},
    {"CSetPB_2", {150, 72, 23, 13}},
    {"CSetMW_2", {174, 72, 23, 13}},
    {"CSetAS1_2", {198, 72, 23, 13}},
    {"CSetAS2_2", {222, 72, 23, 13}},
    {"CCtrlDepth_1", {279, 42, 25, 12}},
    {"CCtrlDepth_2", {279, 72, 25, 12}},
    {"cDial1", {309, 34, 26, 26}},
    {"cDial1_2", {309, 64, 26, 26}},
    {"cPullDownMenu1_1", {343, 42, 69, 12}},
    {"cPullDownMenu1_2", {343, 72, 69, 12}},
    {"cDial1_3_5_3", {149, 177, 26, 26}},
    {"cDial1_3", {240, 144, 26, 26}},
    {"cDial1_3_5", {240, 177, 26, 26}},
    {"cDial1_3_5_2", {240, 209, 26, 26}},
    {"cDial1_3_2", {331, 144, 26, 26}},
    {"cDial1_3_2_2", {331, 177, 26, 26}},
    {"cDial1_3_2_2_2", {331, 209, 26, 26}},
    {"cDial1_3_3", {422, 144, 26, 26}},
    {"cDial1_3_3_2", {422, 177, 26, 26}},
    {"cDial1_3_3_2_2", {422, 209, 26, 26}},
    {"cDial1_3_4", {513, 144, 26, 26}},
    {"cDial1_3_4_2", {513, 177, 26, 26}},
    {"cDial1_3_4_2_2", {513, 209, 26, 26}},
    {"CCtrlDepth_2_2_3_3", {116, 185, 25, 12}},
    {"cPullDownMenu1_3", {110, 220, 69, 12}},
    {"CCtrlDepth_2_2_3", {207, 185, 25, 12}},
    {"CCtrlDepth_2_2_3_2", {207, 217, 25, 12}},
    {"CCtrlDepth_2_2", {206, 152, 25, 12}},
    {"CCtrlDepth_2_2_2_3_2", {298, 216, 25, 12}},
    {"CCtrlDepth_2_2_2_3", {298, 183, 25, 12}},
    {"CCtrlDepth_2_2_2", {298, 151, 25, 12}},
    {"CCtrlDepth_2_2_2_2", {389, 152, 25, 12}},
    {"CCtrlDepth_2_2_2_2_3", {389, 185, 25, 12}},
    {"CCtrlDepth_2_2_2_2_3_2", {389, 217, 25, 12}},
    {"CCtrlDepth_2_2_2_2_2", {479, 152, 25, 12}},
    {"CCtrlDepth_2_2_2_2_2_2", {479, 185, 25, 12}},
    {"CCtrlDepth_2_2_2_2_2_2_2", {479, 217, 25, 12}},
};

inline constexpr PanelSection kPluginSections[] = {
    {{4, 14, 557, 86}, "CONTROLLER SET"},
    {{4, 114, 557, 128}, "CONTROLLER"},
};

// A grid column's caption stands over the middle of its number box and dial,
// half a dial left of the dial's middle.
inline constexpr int kCellMiddle = -16;
// The pitch column has no MW control: its caption and the MW row's are
// placed from the AT row, one row pitch up.
inline constexpr int kRowPitch = -33;
// The row captions end in one column, left of the AC1 pop-up.
inline constexpr int kRowCaptionColumn = -6;

inline constexpr PanelCaption kPluginCaptions[] = {
    {"CCtrlDepth_1", CaptionSide::Above, "DEPTH"},
    {"cPullDownMenu1_1", CaptionSide::Above, "DESTINATION"},
    {"cDial1_3_5_3", CaptionSide::Above, "PITCH", kCellMiddle, kRowPitch},
    {"cDial1_3", CaptionSide::Above, "CUTOFF", kCellMiddle},
    {"cDial1_3_2", CaptionSide::Above, "PM", kCellMiddle},
    {"cDial1_3_3", CaptionSide::Above, "FM", kCellMiddle},
    {"cDial1_3_4", CaptionSide::Above, "AM", kCellMiddle},
    {"CCtrlDepth_2_2_3_3", CaptionSide::Left, "MW", kRowCaptionColumn, kRowPitch},
    {"CCtrlDepth_2_2_3_3", CaptionSide::Left, "AT", kRowCaptionColumn},
    {"cPullDownMenu1_3", CaptionSide::Left, "AC1"},
    {"cPullDownMenu1_3", CaptionSide::Above, "CTRL. NO."},
};

inline constexpr PanelCaptionTable kPluginLettering[] = {
    kSourceColumns,
    kTwoSets,
    {"talvo_TLV_PluginController.png", nullptr, kPluginSections, kPluginCaptions, {}},
};

// The MW row's pitch cell: no control, only a dot in the middle of the cell.
inline constexpr FormRect kPluginMarks[] = {{142, 154, 7, 7}};

// ---- the User LFO window

// The knobs of steps 1-8 and 9-16 in two rows, each with its value field
// below; the unseen slider lies below the window.
inline constexpr PanelAnchor kUserLFOAnchors[] = {
    {"TotSteps", {16, 44, 23, 15}},           {"SlopeComboBox", {13, 82, 78, 15}}, {"m_graph", {119, 32, 241, 256}},
    {"templateComboBox", {122, 294, 71, 11}}, {"ResetButton", {315, 294, 40, 11}}, {"m_Step1", {20, 338, 26, 26}},
    {"m_Step2", {63, 338, 26, 26}},           {"m_Step3", {108, 338, 26, 26}},     {"m_Step4", {152, 338, 26, 26}},
    {"m_Step5", {196, 338, 26, 26}},          {"m_Step6", {240, 338, 26, 26}},     {"m_Step7", {284, 338, 26, 26}},
    {"m_Step8", {328, 338, 26, 26}},          {"m_Step9", {20, 402, 26, 26}},      {"m_Step10", {64, 402, 26, 26}},
    {"m_Step11", {108, 402, 26, 26}},         {"m_Step12", {152, 402, 26, 26}},    {"m_Step13", {196, 402, 26, 26}},
    {"m_Step14", {240, 402, 26, 26}},         {"m_Step15", {284, 402, 26, 26}},    {"m_Step16", {328, 402, 26, 26}},
    {"stepVal", {22, 368, 25, 12}},           {"stepVal_2", {65, 368, 25, 12}},    {"stepVal_3", {109, 368, 25, 12}},
    {"stepVal_4", {153, 368, 25, 12}},        {"stepVal_5", {197, 368, 25, 12}},   {"stepVal_6", {241, 368, 25, 12}},
    {"stepVal_7", {285, 368, 25, 12}},        {"stepVal_8", {329, 368, 25, 12}},   {"stepVal_9", {22, 431, 25, 12}},
    {"stepVal_10", {65, 431, 25, 12}},        {"stepVal_11", {109, 431, 25, 12}},  {"stepVal_12", {153, 431, 25, 12}},
    {"stepVal_13", {197, 431, 25, 12}},       {"stepVal_14", {241, 431, 25, 12}},  {"stepVal_15", {285, 431, 25, 12}},
    {"stepVal_16", {329, 431, 25, 12}},       {"output", {60, 630, 410, 30}},
};

inline constexpr PanelSection kUserLFOSections[] = {
    {{2, 12, 372, 300}, "USER LFO"},
    {{2, 318, 372, 142}, "VALUE"},
};

// The graph's scale is printed at its top, middle and bottom rows.
inline constexpr int kGraphHalfHeight = 123;
// TOTAL STEP is wider than its field; it keeps clear of the frame's edge.
inline constexpr int kClearOfFrame = 4;

inline constexpr PanelCaption kUserLFOCaptions[] = {
    {"TotSteps", CaptionSide::Above, "TOTAL STEP", kClearOfFrame},
    {"SlopeComboBox", CaptionSide::Above, "SLOPE"},
    {"templateComboBox", CaptionSide::Left, "TEMPLATE"},
    {"m_graph", CaptionSide::Left, "127", 0, -kGraphHalfHeight},
    {"m_graph", CaptionSide::Left, "64"},
    {"m_graph", CaptionSide::Left, "0", 0, kGraphHalfHeight},
    {"m_Step1", CaptionSide::Above, "STEP1"},
    {"m_Step2", CaptionSide::Above, "STEP2"},
    {"m_Step3", CaptionSide::Above, "STEP3"},
    {"m_Step4", CaptionSide::Above, "STEP4"},
    {"m_Step5", CaptionSide::Above, "STEP5"},
    {"m_Step6", CaptionSide::Above, "STEP6"},
    {"m_Step7", CaptionSide::Above, "STEP7"},
    {"m_Step8", CaptionSide::Above, "STEP8"},
    {"m_Step9", CaptionSide::Above, "STEP9"},
    {"m_Step10", CaptionSide::Above, "STEP10"},
    {"m_Step11", CaptionSide::Above, "STEP11"},
    {"m_Step12", CaptionSide::Above, "STEP12"},
    {"m_Step13", CaptionSide::Above, "STEP13"},
    {"m_Step14", CaptionSide::Above, "STEP14"},
    {"m_Step15", CaptionSide::Above, "STEP15"},
    {"m_Step16", CaptionSide::Above, "STEP16"},
};

inline constexpr PanelCaptionTable kUserLFOLettering[] = {
    {"talvo_TLV_UserLFO.png", nullptr, kUserLFOSections, kUserLFOCaptions, {}},
};

inline constexpr FormRect kUserLFOBlackFields[] = {{119, 32, 241, 256}};

// ---- all four, in the order of the add-on's image table

inline constexpr BackgroundTable kBackgrounds[] = {
    {"talvo_TLV_UserLFO.png", {376, 465}, kUserLFOLettering, kUserLFOAnchors, kUserLFOBlackFields, {}},
    {"talvo_TLV_DrumController.png", {431, 223}, kDrumLettering, kDrumAnchors, {}, {}},
    {"talvo_TLV_PluginController.png", {565, 249}, kPluginLettering, kPluginAnchors, {}, kPluginMarks},
    {CtrlSetComLFOForms::kBackground,
     {CtrlSetComLFOForms::kWindowWidth, CtrlSetComLFOForms::kWindowHeight},
     kNormalLettering,
     {},
     kNormalBlackFields,
     {}},
};

} // namespace LFOCaptions
