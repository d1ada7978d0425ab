#pragma once

#include "addons/shared/formbuilder/FormTable.h"

namespace VoiceEditForms {

// Controls of the drum voice page in creation order:
// common parameters, drum keys, insertion sends.
// clang-format off
inline constexpr FormRow kDrumVoiceRows[] = {
    {FormKind::OnOffButton, "cOnOffButtonReverbDetailDrum", "frame1", {498, 201, 40, 11}, nullptr, kLookNone, {.image = "talvo_TLV_DETAIL.png", .frameCount = 3, .flags = kFlagCommand}},
    {FormKind::OnOffButton, "cOnOffButtonChorusDetailDrum", "frame1", {498, 256, 40, 11}, nullptr, kLookNone, {.image = "talvo_TLV_DETAIL.png", .frameCount = 3, .flags = kFlagCommand}},
    {FormKind::Popup, "CPullDownMenuDrumCat", "frame1", {83, 48, 21, 14}, "00kDrumCommonExtra/kDrmComVoiceMainCategory", kLookStrongFocus | kLookPointingHand | kLookArial8, {.text = "test"}},
    {FormKind::Dial, "AmpAttDrum", "frame1", {60, 87, 26, 26}, "00kDrumCommonExtra/kDrmComAttackTime", kLookStrongFocus | kLookPointingHand | kLookArial, {.image = "talvo_knob1states.png", .frameCount = 29, .flags = kFlagBlackText}},
    {FormKind::Dial, "AmpDecayDrum", "frame1", {105, 87, 26, 26}, "00kDrumCommonExtra/kDrmComQEDDecayTime", kLookPointingHand | kLookArial, {.image = "talvo_knob1states.png", .frameCount = 29}},
    {FormKind::Dial, "AmpVolumeDrum", "frame1", {285, 87, 26, 26}, "00kDrumCommon/kDrmComVolume", kLookPointingHand | kLookArial, {.image = "talvo_knob1states.png", .frameCount = 29}},
    {FormKind::Dial, "AmpPanDrum", "frame1", {330, 86, 26, 26}, "00kDrumCommonExtra/kDrmComPan", kLookPointingHand | kLookArial, {.image = "talvo_knob1states.png", .frameCount = 29}},
    {FormKind::Dial, "FilterCutoffDrum", "frame1", {285, 128, 26, 26}, "00kDrumCommonExtra/kDrmComCutoffFreq", kLookPointingHand | kLookArial, {.image = "talvo_knob1states.png", .frameCount = 29}},
    {FormKind::Dial, "FilterResolutionDrum", "frame1", {330, 128, 26, 26}, "00kDrumCommonExtra/kDrmComResonance", kLookPointingHand | kLookArial, {.image = "talvo_knob1states.png", .frameCount = 29}},
    {FormKind::Dial, "PitchBendLowerDrum", "frame1", {390, 64, 26, 26}, "00kDrumCommon/kDrmComQEDPitchBendLower", kLookStrongFocus | kLookPointingHand | kLookArial, {.image = "talvo_knob1states.png", .frameCount = 29}},
    {FormKind::Dial, "PitchBendUpperDrum", "frame1", {437, 64, 26, 26}, "00kDrumCommon/kDrmComQEDPitchBendUpper", kLookStrongFocus | kLookPointingHand | kLookArial, {.image = "talvo_knob1states.png", .frameCount = 29}},
    {FormKind::TextSlider, "cTextSliderArpTempoDrum", "frame1", {487, 134, 22, 15}, "00kDrumCommonExtra/kDrmComARPTempo", kLookStrongFocus | kLookArial},
    {FormKind::Dial, "cArpTempoDrum", "frame1", {512, 128, 26, 26}, "00kDrumCommonExtra/kDrmComARPTempo", kLookStrongFocus | kLookPointingHand | kLookArial, {.image = "talvo_knob1states.png", .frameCount = 29, .flags = kFlagNumberTipOff}},
    {FormKind::OnOffButton, "cOnOffButtonArpeggioSwitchDrum", "frame1", {570, 110, 22, 11}, "00kDrumCommonExtra/kDrmComARPSw", kLookPointingHand, {.image = "talvo_TLV_OFF.png", .frameCount = 3}},
    {FormKind::Popup, "CPullDownMenuArpTypeDrum", "frame1", {548, 129, 45, 14}, "00kDrumCommonExtra/kDrmComARPHold", kLookStrongFocus | kLookPointingHand | kLookArial, {.toolTip = "Hold"}},
    {FormKind::OnOffButton, "cOnOffButtonArpDetailDrum", "frame1", {552, 148, 40, 11}, nullptr, kLookStrongFocus | kLookPointingHand, {.image = "talvo_TLV_DETAIL.png", .frameCount = 3, .flags = kFlagToggle | kFlagCommand}},
    {FormKind::OnOffButton, "cOnOffButtonInsEffBDetailDrum", "frame1", {254, 256, 40, 11}, nullptr, kLookPointingHand, {.image = "talvo_TLV_DETAIL.png", .frameCount = 3, .flags = kFlagCommand}},
    {FormKind::HotspotLabel, "cHotspotLabelArpeggioBankTypeDrum", "frame1", {510, 65, 88, 34}, nullptr, kLookPointingHand | kLookArial},
    {FormKind::Popup, "routingSelectDrum", "frame1", {248, 194, 56, 14}, "00kDrumCommon/kDrmComInsertionConnectType", kLookStrongFocus | kLookPointingHand | kLookArial, {.text = "test"}},
    {FormKind::OnOffButton, "cOnOffButtonInsEffADetailDrum", "frame1", {254, 213, 40, 11}, nullptr, kLookPointingHand, {.image = "talvo_TLV_DETAIL.png", .frameCount = 3, .flags = kFlagCommand}},
    {FormKind::Dial, "ChoToRevDrum", "frame1", {546, 231, 26, 26}, "00kDrumCommonChorus/kDrmChoChoToRev", kLookStrongFocus | kLookPointingHand | kLookArial, {.image = "talvo_knob1states.png", .frameCount = 29}},
    {FormKind::Dial, "ChoPanDrum", "frame1", {566, 258, 26, 26}, "00kDrumCommonChorus/kDrmChoPan", kLookStrongFocus | kLookPointingHand | kLookArial, {.image = "talvo_knob1states.png", .frameCount = 29}},
    {FormKind::Dial, "ChoReturnDrum", "frame1", {595, 258, 26, 26}, "00kDrumCommonChorus/kDrmChoReturn", kLookStrongFocus | kLookPointingHand | kLookArial, {.image = "talvo_knob1states.png", .frameCount = 29}},
    {FormKind::Dial, "ReverbSendDrum", "frame1", {410, 203, 26, 26}, "00kDrumCommon/kDrmComReverbSend", kLookStrongFocus | kLookPointingHand | kLookArial, {.image = "talvo_knob1states.png", .frameCount = 29}},
    {FormKind::Dial, "ChorusSendDrum", "frame1", {410, 258, 26, 26}, "00kDrumCommon/kDrmComChorusSend", kLookStrongFocus | kLookPointingHand | kLookArial, {.image = "talvo_knob1states.png", .frameCount = 29}},
    {FormKind::Dial, "MEQLowDrum", "frame1", {227, 327, 27, 29}, "00kDrumCommonExtra/kDrmComEQLowGain", kLookStrongFocus | kLookPointingHand | kLookArial, {.image = "talvo_knob3states.png", .frameCount = 29}},
    {FormKind::Dial, "MEQLowMidDrum", "frame1", {276, 326, 27, 29}, "00kDrumCommonExtra/kDrmComEQLowMidGain", kLookStrongFocus | kLookPointingHand | kLookArial, {.image = "talvo_knob3states.png", .frameCount = 29}},
    {FormKind::Dial, "MEQHighMidDrum", "frame1", {325, 326, 27, 29}, "00kDrumCommonExtra/kDrmComEQHighMidGain", kLookStrongFocus | kLookPointingHand | kLookArial, {.image = "talvo_knob3states.png", .frameCount = 29}},
    {FormKind::Dial, "MEQHighDrum", "frame1", {374, 326, 27, 29}, "00kDrumCommonExtra/kDrmComEQHighGain", kLookStrongFocus | kLookPointingHand | kLookArial, {.image = "talvo_knob3states.png", .frameCount = 29}},
    {FormKind::Dial, "CtrlAssign1Drum", "frame1", {423, 326, 27, 29}, "00kDrumCommonExtra/kDrmComAssign1", kLookStrongFocus | kLookPointingHand | kLookArial, {.image = "talvo_knob3states.png", .frameCount = 29}},
    {FormKind::Dial, "CtrlAssign2Drum", "frame1", {472, 326, 27, 29}, "00kDrumCommonExtra/kDrmComAssign2", kLookStrongFocus | kLookPointingHand | kLookArial, {.image = "talvo_knob3states.png", .frameCount = 29}},
    {FormKind::Dial, "RevPanDrum", "frame1", {566, 203, 26, 26}, "00kDrumCommonReverb/kDrmRevPan", kLookStrongFocus | kLookPointingHand | kLookArial, {.image = "talvo_knob1states.png", .frameCount = 29}},
    {FormKind::Dial, "RevReturnDrum", "frame1", {595, 203, 26, 26}, "00kDrumCommonReverb/kDrmRevReturn", kLookStrongFocus | kLookPointingHand | kLookArial, {.image = "talvo_knob1states.png", .frameCount = 29}},
    {FormKind::Dial, "InsEffChorusSendDrum", "frame1", {347, 258, 26, 26}, "00kDrumCommon/kDrmComInsEffChorusSendLevel", kLookStrongFocus | kLookPointingHand | kLookArial, {.image = "talvo_knob1states.png", .frameCount = 29}},
    {FormKind::Dial, "InsEffReverbSendDrum", "frame1", {347, 203, 26, 26}, "00kDrumCommon/kDrmComInsEffReverbSendLevel", kLookStrongFocus | kLookPointingHand | kLookArial, {.image = "talvo_knob1states.png", .frameCount = 29}},
    {FormKind::PixmapSwitcher, "routingDisplayDrum", "frame1", {300, 215, 40, 85}, nullptr, kLookNone, {.image = "talvo_TLV_InsConnectDrum.png", .frameCount = 3, .flags = kFlagFixedSize}},
    {FormKind::PixmapSwitcher, "cVoiceCategoryPixmapDrum", "frame1", {116, 30, 32, 32}, nullptr, kLookNone, {.image = "talvo_VoiceCategories.png", .frameCount = 17}},
    {FormKind::OnOffButton, "cOnOffButtonKeyDrum", "frame1", {52, 227, 32, 52}, nullptr, kLookStrongFocus | kLookPointingHand, {.image = "talvo_TLV_KEY.png", .frameCount = 3, .flags = kFlagCommand}},
    {FormKind::Popup, "CPullDownMenuDrumSubCat", "frame1", {172, 48, 68, 14}, "00kDrumCommonExtra/kDrmComVoiceSubCategory", kLookStrongFocus | kLookPointingHand | kLookArial8, {.text = "test"}},
    {FormKind::NameEditor, "cNameEditorDrum", "frame1", {257, 47, 103, 15}, nullptr, kLookPointingHand | kLookArial},
    {FormKind::HotspotLabel, "cHotspotLabelAuditionPhraseDrum", "frame1", {259, 38, 100, 14}, nullptr, kLookPointingHand},
    {FormKind::OnOffButton, "cOnOffButtonCtrlDrum", "frame1", {609, 108, 32, 52}, nullptr, kLookStrongFocus | kLookPointingHand, {.image = "talvo_TLV_CTRLSET.png", .frameCount = 3, .flags = kFlagCommand}},
    {FormKind::TextSlider, "cTextSliderAuditionNoteShiftDrum", "frame1", {258, 56, 22, 15}, "00kDrumAudition/kDrmAudNoteShift", kLookStrongFocus | kLookArial},
    {FormKind::TextSlider, "cTextSliderAuditionVelShiftDrum", "frame1", {337, 56, 22, 15}, "00kDrumAudition/kDrmAudVeloShift", kLookStrongFocus | kLookArial},
    {FormKind::Popup, "cPullDownMenuDrmComARPBank", "frame1", {520, 60, 91, 21}, "00kDrumCommonExtra/kDrmComARPTypeBank", kLookStrongFocus | kLookPointingHand | kLookArial, {.text = "test"}},
    {FormKind::Popup, "CPullDownMenuInsEffTypeADrum", "frame1", {200, 228, 92, 15}, "00kDrumCommonInsA/kDrmInsAType", kLookStrongFocus | kLookPointingHand | kLookArial, {.columns = 7, .labelSize = {77, 18}}},
    {FormKind::Popup, "CPullDownMenuInsEffTypeBDrum", "frame1", {200, 271, 92, 15}, "00kDrumCommonInsB/kDrmInsBType", kLookStrongFocus | kLookPointingHand | kLookArial, {.columns = 7, .labelSize = {77, 18}}},
    {FormKind::Popup, "CPullDownMenuRevTypeDrum", "frame1", {444, 216, 92, 15}, "00kDrumCommonReverb/kDrmRevType", kLookStrongFocus | kLookPointingHand | kLookArial, {.columns = 7, .labelSize = {77, 18}}},
    {FormKind::Popup, "CPullDownMenuChorusTypeDrum", "frame1", {445, 273, 95, 12}, "00kDrumCommonChorus/kDrmChoType", kLookStrongFocus | kLookPointingHand | kLookArial, {.columns = 7, .labelSize = {77, 18}, .text = "test"}},
};
// clang-format on

} // namespace VoiceEditForms
