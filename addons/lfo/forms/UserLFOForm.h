#pragma once

#include "addons/lfo/forms/LFOPartsForm.h"

#include <QtGlobal>

// The User LFO window as data: its controls in creation order, the settings
// of each kind, its connections and its tab chain. The background picture
// carries every caption, so no row shows a text.
namespace UserLFOForms {

using namespace LFOFormParts;

inline constexpr int kWindowWidth = 376;
inline constexpr int kWindowHeight = 465;
inline constexpr const char* kBackground = "talvo_TLV_UserLFO.png";
inline constexpr const char* kCaption = QT_TRANSLATE_NOOP("userLFO", "Talvo ... User LFO");
// The step graph, over the black field of the background.
inline constexpr FormRect kGraphRect{119, 32, 241, 256};

// The patterns in the order of the graph's template numbers.
inline constexpr const char* kPatternLabels =
    QT_TRANSLATE_NOOP("userLFO", "Random;All 0;All 64;All 127;Saw Up;Saw Down;Even Step;Odd Step");
inline constexpr const char* kPatternPopup = "templateComboBox";
// "All 64", what the reset applies.
inline constexpr int kResetPattern = 2;

inline constexpr const char* kTotalStepAddress = "FEkNormalCommonLFO/kNrmComUserWaveTotalStep";
// What a knob shows until the window is bound.
inline constexpr int kKnobStartValue = 75;

// What every control of a kind shares; the colours go to the rows that have
// them, since the off-screen slider and the pattern popup have none.
inline constexpr FormKindDefaults kKindDefaults[] = {
    {.kind = FormKind::TextSlider,
     .enableFocusRect = true,
     .greyOnDisable = true,
     .useTableId = true,
     .clickStepping = true},
    {.kind = FormKind::Popup,
     .focusColor = kFocusCyan,
     .buttonTextColor = kCyan,
     .columns = 1,
     .labelSizeToContents = true,
     .grouping = false,
     .enableFocusRect = true,
     .greyOnDisable = true},
    // Qt's own page step and the control's own table id, which the form leaves.
    {.kind = FormKind::Dial,
     .focusColor = kFocusCyan,
     .minValue = 0,
     .maxValue = 127,
     .pageStep = 10,
     .tableId = 0,
     .backgroundOriginSelf = true,
     .numberToolTip = true,
     .transparent = true},
    {.kind = FormKind::OnOffButton},
};

// A value field: the parameter's own text, cyan on black.
inline constexpr FormExtras kValueField{.tableId = 0, .textColor = kCyan, .backgroundColor = kBlack};
inline constexpr FormExtras kSlopeColours{.textColor = kCyan, .backgroundColor = kBlack};
// One frame per pattern; the label is drawn over it.
inline constexpr FormExtras kPatternPicture{.image = "talvo_TLV_template_back.png", .frameCount = 8};
inline constexpr FormExtras kResetPicture{.image = "talvo_TLV_reset_back.png", .frameCount = 1};

// clang-format off
inline constexpr FormRow kRows[] = {
    // Outside the window's fixed area, never seen.
    {FormKind::TextSlider, "output", nullptr, {60, 630, 410, 30}},
    {FormKind::TextSlider, "TotSteps", nullptr, {16, 44, 23, 15}, kTotalStepAddress, kLookStrongFocus, kValueField},
    {FormKind::Popup, "SlopeComboBox", nullptr, {13, 82, 78, 15}, "FEkNormalCommonLFO/kNrmComUserWaveSlope", kLookStrongFocus, kSlopeColours},
    // the knobs of steps 2 to 16, then of step 1
    {FormKind::Dial, "m_Step2", nullptr, {63, 338, 26, 26}, "FEkNormalCommonLFO/kNrmComUserWaveStepValue2", kLookStrongFocus, kKnob},
    {FormKind::Dial, "m_Step3", nullptr, {108, 338, 26, 26}, "FEkNormalCommonLFO/kNrmComUserWaveStepValue3", kLookStrongFocus, kKnob},
    {FormKind::Dial, "m_Step4", nullptr, {152, 338, 26, 26}, "FEkNormalCommonLFO/kNrmComUserWaveStepValue4", kLookStrongFocus, kKnob},
    {FormKind::Dial, "m_Step5", nullptr, {196, 338, 26, 26}, "FEkNormalCommonLFO/kNrmComUserWaveStepValue5", kLookStrongFocus, kKnob},
    {FormKind::Dial, "m_Step6", nullptr, {240, 338, 26, 26}, "FEkNormalCommonLFO/kNrmComUserWaveStepValue6", kLookStrongFocus, kKnob},
    {FormKind::Dial, "m_Step7", nullptr, {284, 338, 26, 26}, "FEkNormalCommonLFO/kNrmComUserWaveStepValue7", kLookStrongFocus, kKnob},
    {FormKind::Dial, "m_Step8", nullptr, {328, 338, 26, 26}, "FEkNormalCommonLFO/kNrmComUserWaveStepValue8", kLookStrongFocus, kKnob},
    {FormKind::Dial, "m_Step9", nullptr, {20, 402, 26, 26}, "FEkNormalCommonLFO/kNrmComUserWaveStepValue9", kLookStrongFocus, kKnob},
    {FormKind::Dial, "m_Step10", nullptr, {64, 402, 26, 26}, "FEkNormalCommonLFO/kNrmComUserWaveStepValue10", kLookStrongFocus, kKnob},
    {FormKind::Dial, "m_Step11", nullptr, {108, 402, 26, 26}, "FEkNormalCommonLFO/kNrmComUserWaveStepValue11", kLookStrongFocus, kKnob},
    {FormKind::Dial, "m_Step12", nullptr, {152, 402, 26, 26}, "FEkNormalCommonLFO/kNrmComUserWaveStepValue12", kLookStrongFocus, kKnob},
    {FormKind::Dial, "m_Step13", nullptr, {196, 402, 26, 26}, "FEkNormalCommonLFO/kNrmComUserWaveStepValue13", kLookStrongFocus, kKnob},
    {FormKind::Dial, "m_Step14", nullptr, {240, 402, 26, 26}, "FEkNormalCommonLFO/kNrmComUserWaveStepValue14", kLookStrongFocus, kKnob},
    {FormKind::Dial, "m_Step15", nullptr, {284, 402, 26, 26}, "FEkNormalCommonLFO/kNrmComUserWaveStepValue15", kLookStrongFocus, kKnob},
    {FormKind::Dial, "m_Step16", nullptr, {328, 402, 26, 26}, "FEkNormalCommonLFO/kNrmComUserWaveStepValue16", kLookStrongFocus, kKnob},
    {FormKind::Dial, "m_Step1", nullptr, {20, 338, 26, 26}, "FEkNormalCommonLFO/kNrmComUserWaveStepValue1", kLookStrongFocus, kKnob},
    // the value fields, in the order of steps 9, 1, 10, 2, 3, 11, 4, 12, 5, 13, 6, 14, 7, 15, 8, 16
    {FormKind::TextSlider, "stepVal_9", nullptr, {22, 431, 25, 12}, "FEkNormalCommonLFO/kNrmComUserWaveStepValue9", kLookStrongFocus, kValueField},
    {FormKind::TextSlider, "stepVal", nullptr, {22, 368, 25, 12}, "FEkNormalCommonLFO/kNrmComUserWaveStepValue1", kLookStrongFocus, kValueField},
    {FormKind::TextSlider, "stepVal_10", nullptr, {65, 431, 25, 12}, "FEkNormalCommonLFO/kNrmComUserWaveStepValue10", kLookStrongFocus, kValueField},
    {FormKind::TextSlider, "stepVal_2", nullptr, {65, 368, 25, 12}, "FEkNormalCommonLFO/kNrmComUserWaveStepValue2", kLookStrongFocus, kValueField},
    {FormKind::TextSlider, "stepVal_3", nullptr, {109, 368, 25, 12}, "FEkNormalCommonLFO/kNrmComUserWaveStepValue3", kLookStrongFocus, kValueField},
    {FormKind::TextSlider, "stepVal_11", nullptr, {109, 431, 25, 12}, "FEkNormalCommonLFO/kNrmComUserWaveStepValue11", kLookStrongFocus, kValueField},
    {FormKind::TextSlider, "stepVal_4", nullptr, {153, 368, 25, 12}, "FEkNormalCommonLFO/kNrmComUserWaveStepValue4", kLookStrongFocus, kValueField},
    {FormKind::TextSlider, "stepVal_12", nullptr, {153, 431, 25, 12}, "FEkNormalCommonLFO/kNrmComUserWaveStepValue12", kLookStrongFocus, kValueField},
    {FormKind::TextSlider, "stepVal_5", nullptr, {197, 368, 25, 12}, "FEkNormalCommonLFO/kNrmComUserWaveStepValue5", kLookStrongFocus, kValueField},
    {FormKind::TextSlider, "stepVal_13", nullptr, {197, 431, 25, 12}, "FEkNormalCommonLFO/kNrmComUserWaveStepValue13", kLookStrongFocus, kValueField},
    {FormKind::TextSlider, "stepVal_6", nullptr, {241, 368, 25, 12}, "FEkNormalCommonLFO/kNrmComUserWaveStepValue6", kLookStrongFocus, kValueField},
    {FormKind::TextSlider, "stepVal_14", nullptr, {241, 431, 25, 12}, "FEkNormalCommonLFO/kNrmComUserWaveStepValue14", kLookStrongFocus, kValueField},
    {FormKind::TextSlider, "stepVal_7", nullptr, {285, 368, 25, 12}, "FEkNormalCommonLFO/kNrmComUserWaveStepValue7", kLookStrongFocus, kValueField},
    {FormKind::TextSlider, "stepVal_15", nullptr, {285, 431, 25, 12}, "FEkNormalCommonLFO/kNrmComUserWaveStepValue15", kLookStrongFocus, kValueField},
    {FormKind::TextSlider, "stepVal_8", nullptr, {329, 368, 25, 12}, "FEkNormalCommonLFO/kNrmComUserWaveStepValue8", kLookStrongFocus, kValueField},
    {FormKind::TextSlider, "stepVal_16", nullptr, {329, 431, 25, 12}, "FEkNormalCommonLFO/kNrmComUserWaveStepValue16", kLookStrongFocus, kValueField},
    {FormKind::Popup, kPatternPopup, nullptr, {122, 294, 71, 11}, nullptr, kLookStrongFocus, kPatternPicture},
    {FormKind::OnOffButton, "ResetButton", nullptr, {315, 294, 40, 11}, nullptr, kLookNone, kResetPicture},
};
// clang-format on

// A pick in the pattern popup applies its pattern, also the one shown.
inline constexpr FormWindowConnection kConnections[] = {
    {kPatternPopup, "activated(int)", "slotTemplateChange(int)"},
    {"ResetButton", "clicked()", "resetDefaults()"},
};

// Each step's knob, then its value field; the reset button takes no part.
// clang-format off
inline constexpr const char* kTabChain[] = {
    "TotSteps", "SlopeComboBox", kPatternPopup,
    "m_Step1", "stepVal", "m_Step2", "stepVal_2", "m_Step3", "stepVal_3", "m_Step4", "stepVal_4",
    "m_Step5", "stepVal_5", "m_Step6", "stepVal_6", "m_Step7", "stepVal_7", "m_Step8", "stepVal_8",
    "m_Step9", "stepVal_9", "m_Step10", "stepVal_10", "m_Step11", "stepVal_11", "m_Step12", "stepVal_12",
    "m_Step13", "stepVal_13", "m_Step14", "stepVal_14", "m_Step15", "stepVal_15", "m_Step16", "stepVal_16",
    "output",
};
// clang-format on

} // namespace UserLFOForms
