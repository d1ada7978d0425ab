/*
 * Supplies the constant tables from which BoardLayout builds a window's form rows. A
 * FormDescription joins the window-wide facts, such as size, tab titles and address prefix, to a
 * span of BoardRow entries. BoardLayout turns each entry into a value box, a fader and a caption,
 * places them by column and grid row, and sorts them by page and widget number. The order of
 * entries within a table therefore does not affect the result, while the numbers do. Descriptions
 * only refer to their row array, so two of them can share one, as kZB and kJL do.
 */
#pragma once

#include <QSize>

#include <span>

// The native-parameter windows of the plug-in boards and the plug-in element
// window as data. Every parameter is a caption with a value box and a fader
// below it on one address, placed on a grid of columns 155 apart and rows 32
// apart. Object names number a form's widgets in creation order, so each row
// gives the numbers of its value box (its fader takes the next one) and of
// its caption.
namespace BoardTables {

// One parameter, which BoardLayout::addWidgets expands into three form rows. valueNumber,
// valueNumber + 1 and captionNumber must not recur on the same page: they are the sort key, the
// sort is not stable, and equal numbers would come out in unspecified order. For example, {1, 1,
// 4, "Tempo", "Tempo", 4, 44} gives cTextSlider4, cFader5 and textLabel44.
struct BoardRow {
    // A tab page is created only when a row asks for it, so a page without rows does not appear.
    int page; // 1 or 2
    // Counted from 1. Column 3 puts the caption at x = 15 + 155 * 2 = 325; a fourth column fits
    // only in kWide.
    int column;
    // Counted from 1 and independent of the entry's position in the table, so a skipped number
    // leaves a gap in the window. Row 8, the lowest in use, has its caption at y = 30 + 32 * 7 =
    // 254, and its controls end at 286.
    int gridRow;
    // Becomes the label's text and plays no part in the address, so the two may be worded
    // differently: "Reverb Send" goes with "RevSend".
    const char* caption;
    // Appended letter for letter with no separator: "Mod1" in the kWQ form becomes
    // "FEkPluginNativeWQ/kPlgNtvWQMod1". The value box and the fader both get this address, the
    // caption gets none.
    const char* parameter; // the address after the form's prefix
    // Uses up two numbers, so successive rows go up by two, or by three where a caption number
    // lies between, as from 19 to 22 in kKMRows.
    int valueNumber;       // "cTextSlider<n>", its fader "cFader<n + 1>"
    // Decides where the caption falls in creation order. 42 in the first row of kQHRows puts it
    // after all the controls of page 1, whereas 18 beside value number 19 in kKMRows puts it just
    // before its own value box.
    int captionNumber;     // "textLabel<n>"
};

// BoardLayout's constructor makes widgets from the size, tab titles, prefix and rows; className
// and caption take no part in that.
struct FormDescription {
    const char* className; // also the context of its texts
    const char* caption;
    // The tab widget starts at 0, 0 and takes this whole size. Widget places come from fixed
    // steps, so a smaller size would cut off the right-hand column instead of squeezing it.
    QSize size;
    // Needed by single-page forms too, since they are also built with a tab widget and one tab
    // page.
    const char* firstPageTitle;
    // Read only when a row of the second page comes up, so it may be null just as long as all the
    // form's rows have page 1.
    const char* secondPageTitle; // null: one page
    // Lets one row table serve several boards: "NoteSel1" becomes
    // "FEkPluginNativeZB/kPlgNtvZBNoteSel1" in kZB and "FEkPluginNativeJL/kPlgNtvJLNoteSel1" in
    // kJL.
    const char* addressPrefix;
    // A view and not a copy, so the array has to live as long as the description. The
    // namespace-level tables here do.
    std::span<const BoardRow> rows;
};

// Room for three columns: the faders of the third end at 325 + 75 + 55 = 455.
inline constexpr QSize kNarrow(487, 339);
// Room for a fourth column, whose captions start at 480 and whose faders end at 480 + 75 + 55 =
// 610.
inline constexpr QSize kWide(647, 339);

// clang-format off
inline constexpr BoardRow kQHRows[] = {
    {1, 1, 1, "Unison Switch", "UnisonSw", 0, 42},
    {1, 1, 2, "Arpeggio/StepSEQ Switch", "ArpStepSw", 2, 43},
    {1, 1, 4, "Tempo", "Tempo", 4, 44},
    {1, 1, 5, "LFO2 Speed", "LFO2Speed", 6, 45},
    {1, 1, 6, "Sync Pitch", "SyncPitch", 8, 46},
    {1, 1, 7, "FM Depth", "FMDepth", 10, 47},
    {1, 2, 1, "VCO Detune", "VCODetune", 12, 48},
    {1, 2, 2, "VCO1 Edge", "VCO1Edge", 14, 49},
    {1, 2, 3, "VCO1 Pulse Width", "VCO1PulseWidth", 16, 50},
    {1, 2, 4, "VCO1 PWM Depth", "VCO1PWMDepth", 18, 51},
    {1, 2, 5, "VCO2 Edge", "VCO2Edge", 20, 52},
    {1, 2, 6, "VCO2 Pulse Width", "VCO2PulseWidth", 22, 53},
    {1, 2, 7, "VCO2 PWM Depth", "VCO2PWMDepth", 24, 54},
    {1, 3, 1, "Mixer VCO1 Level", "MixerVCO1Level", 26, 55},
    {1, 3, 2, "Mixer VCO2 Level", "MixerVCO2Level", 28, 56},
    {1, 3, 3, "Mixer Ring Modulator", "MixerRingMod", 30, 60},
    {1, 3, 4, "Mixer Noise Level", "MixerNoiseLevel", 32, 61},
    {1, 3, 5, "Mixer Feedback Level", "MixerFeedbackLevel", 34, 62},
    {1, 3, 6, "Distortion Drive", "DistortionDrive", 36, 57},
    {1, 3, 7, "AC1 Control Destination Param", "AC1Destination", 38, 58},
    {1, 3, 8, "AC1 Control Depth", "AC1Depth", 40, 59},
    {2, 1, 1, "VCF Filter  Mod Depth", "VCFFilterMod", 63, 85},
    {2, 1, 4, "Filter  EG Depth", "FilterEGDepth", 65, 86},
    {2, 1, 5, "Filter EG Attack Time", "FilterEGAttackTime", 67, 87},
    {2, 1, 6, "Filter EG Decay Time", "FilterEGDecayTime", 69, 88},
    {2, 1, 7, "Filter EG Sustain Level", "FilterEGSustainLevel", 71, 89},
    {2, 1, 8, "Filter EG Release Time", "FilterEGReleaseTime", 73, 90},
    {2, 2, 1, "VCA Amp Mod Depth", "VCAAmpModDepth", 75, 91},
    {2, 2, 5, "AMP EG Attack Time", "AMPEGAttackTime", 77, 92},
    {2, 2, 6, "AMP EG Decay Time", "AMPEGDecayTime", 79, 93},
    {2, 2, 7, "AMP EG Sustain Level", "AMPEGSustainLevel", 81, 94},
    {2, 2, 8, "AMP EG Release Time", "AMPEGReleaseTIme", 83, 95},
};

// Two numbering patterns meet here. The first six rows have their controls at 0 to 11 and their
// captions at 12 to 17. From "Reverb Send" on, each row takes three numbers in a run with the
// caption first: 18, then value box 19 and fader 20. The last number in use is 47, the fader of
// "INS Delay Time".
inline constexpr BoardRow kKMRows[] = {
    {1, 1, 1, "GX Mode", "GXMode", 0, 12},
    {1, 1, 2, "Sustain Curve", "SustainCurve", 2, 13},
    {1, 1, 4, "EQ Lo Frequency", "EQLoFreq", 4, 14},
    {1, 1, 5, "EQ Lo Gain", "EQLoGain", 6, 15},
    {1, 1, 6, "EQ Hi Frequency", "EQHiFreq", 8, 16},
    {1, 1, 7, "EQ Hi Gain", "EQHiGain", 10, 17},
    {1, 2, 1, "Reverb Send", "RevSend", 19, 18},
    {1, 2, 2, "Chorus Send", "ChoSend", 22, 21},
    {1, 3, 1, "INS LFO Frequency", "InsLFOFreq", 25, 24},
    {1, 3, 2, "INS LFO Depth", "InsLFODepth", 28, 27},
    {1, 3, 3, "INS Feedback Level", "InsFeedbackLevel", 31, 30},
    {1, 3, 4, "INS Dry Wet Level", "InsDryWetLevel", 34, 33},
    {1, 3, 5, "INS Offset", "InsOffset", 37, 36},
    {1, 3, 6, "INS Drive", "InsDrive", 40, 39},
    {1, 3, 7, "INS Clip Curve", "InsClipCurve", 43, 42},
    {1, 3, 8, "INS Delay Time", "InsDelayTime", 46, 45},
};

// The ZB and JL boards differ only in their code.
inline constexpr BoardRow kNoteSelectRows[] = {
    {1, 1, 1, "Note Select 1", "NoteSel1", 0, 48},
    {1, 1, 3, "Note Select 1 Tune", "NoteSel1Tune", 2, 49},
    {1, 1, 4, "Note Select 1 Level", "NoteSel1Level", 4, 50},
    {1, 1, 5, "Note Select 1 Pan", "NoteSel1Pan", 6, 51},
    {1, 1, 6, "Note Select 1 Insertion Effect", "NoteSel1Ins", 8, 52},
    {1, 1, 7, "Note Select 1 Rev Send", "NoteSel1Rev", 10, 53},
    {1, 2, 1, "Note Select 2", "NoteSel2", 12, 54},
    {1, 2, 3, "Note Select 2 Tune", "NoteSel2Tune", 14, 55},
    {1, 2, 4, "Note Select 2 Level", "NoteSel2Level", 16, 56},
    {1, 2, 5, "Note Select 2 Pan", "NoteSel2Pan", 18, 57},
    {1, 2, 6, "Note Select 2 Insertion Effect", "NoteSel2Ins", 20, 58},
    {1, 2, 7, "Note Select 2 Rev Send", "NoteSel2Rev", 22, 59},
    {1, 3, 1, "Note Select 3", "NoteSel3", 24, 60},
    {1, 3, 3, "Note Select 3 Tune", "NoteSel3Tune", 26, 61},
    {1, 3, 4, "Note Select 3 Level", "NoteSel3Level", 28, 62},
    {1, 3, 5, "Note Select 3 Pan", "NoteSel3Pan", 30, 63},
    {1, 3, 6, "Note Select 3 Insertion Effect", "NoteSel3Ins", 32, 64},
    {1, 3, 7, "Note Select 3 Rev Send", "NoteSel3Rev", 34, 65},
    {1, 4, 1, "Note Select 4", "NoteSel4", 36, 66},
    {1, 4, 3, "Note Select 4 Tune", "NoteSel4Tune", 38, 67},
    {1, 4, 4, "Note Select 4 Level", "NoteSel4Level", 40, 68},
    {1, 4, 5, "Note Select 4 Pan", "NoteSel4Pan", 42, 69},
    {1, 4, 6, "Note Select 4 Insertion Effect", "NoteSel4Ins", 44, 70},
    {1, 4, 7, "Note Select 4  Rev Send", "NoteSel4Rev", 46, 71},
    {2, 1, 1, "Insertion Effect Low EQ Frequency", "InsLowEQFreq", 72, 88},
    {2, 1, 2, "Insertion Effect Low EQ Gain", "InsLowEQGain", 74, 89},
    {2, 1, 3, "Insertion Effect High EQ Frequency", "InsHighEQFreq", 76, 90},
    {2, 1, 4, "Insertion Effect High EQ Gain", "InsHighEQGain", 78, 91},
    {2, 1, 5, "Insertion Effect LFO Frequency", "InsLFOFreq", 80, 92},
    {2, 1, 6, "Insertion Effect LFO Depth", "InsLFODepth", 82, 93},
    {2, 1, 7, "Insertion Effect Drive", "InsDrive", 84, 94},
    {2, 1, 8, "Insertion Effect Dry / Wet", "InsDryWet", 86, 95},
};

// Controls fill 0 to 39 and captions 40 to 59, so a caption number is 40 plus half the value
// number: "Mod3" at 16 has caption 48. Carrier and modulator of the same number share a grid row
// in columns 1 and 2.
inline constexpr BoardRow kWQRows[] = {
    {1, 1, 1, "Carrier Level 1", "Carrier1", 0, 40},
    {1, 1, 2, "Carrier Level 2", "Carrier2", 2, 41},
    {1, 1, 3, "Carrier Level 3", "Carrier3", 4, 42},
    {1, 1, 4, "Carrier Level 4", "Carrier4", 6, 43},
    {1, 1, 5, "Carrier Level 5", "Carrier5", 8, 44},
    {1, 1, 6, "Carrier Level 6", "Carrier6", 10, 45},
    {1, 2, 1, "Modulator Level 1", "Mod1", 12, 46},
    {1, 2, 2, "Modulator Level 2", "Mod2", 14, 47},
    {1, 2, 3, "Modulator Level 3", "Mod3", 16, 48},
    {1, 2, 4, "Modulator Level 4", "Mod4", 18, 49},
    {1, 2, 5, "Modulator Level 5", "Mod5", 20, 50},
    {1, 2, 6, "Modulator Level 6", "Mod6", 22, 51},
    {1, 3, 1, "Feed Back Level", "FeedBack", 24, 52},
    {1, 3, 2, "Portamento Mode", "PortamentoMode", 26, 53},
    {1, 3, 3, "Portamento Step", "PortamentoStep", 28, 54},
    {1, 3, 4, "Pitch Bend Step", "PitchBendStep", 30, 55},
    {1, 3, 5, "AC4 Controller", "AC4Controller", 32, 56},
    {1, 3, 6, "AC4 Parameter Select", "AC4ParamSelect", 34, 57},
    {1, 3, 7, "AC4  Parameter Depth", "AC4ParamDepth", 36, 58},
    {1, 3, 8, "Rcv Wq Sys Ex", "RcvWqSysEx", 38, 59},
};

// The numbers run on across the pages, which keeps the object names distinct in the whole form:
// page 1 ends with caption 41 and page 2 begins with caption 42. Several captions match those of
// kKMRows while the parameter differs, such as "Mode" for "GXMode" and "InsFeedback" for
// "InsFeedbackLevel", so rows cannot simply be copied between the two tables.
inline constexpr BoardRow kGXRows[] = {
    {1, 1, 1, "GX Mode", "Mode", 0, 28},
    {1, 1, 2, "Sustain Curve", "SustainCurve", 2, 29},
    {1, 1, 4, "EQ Lo Frequency", "EQLoFreq", 4, 30},
    {1, 1, 5, "EQ Lo Gain", "EQLoGain", 6, 31},
    {1, 1, 6, "EQ Hi Frequency", "EQHiFreq", 8, 32},
    {1, 1, 7, "EQ Hi Gain", "EQHiGain", 10, 33},
    {1, 2, 1, "EL1 Level 1", "EL1Level", 12, 34},
    {1, 2, 2, "EL2 Level 2", "EL2Level", 14, 35},
    {1, 2, 3, "EL3 Level 3", "EL3Level", 16, 36},
    {1, 2, 4, "EL4 Level 4", "EL4Level", 18, 37},
    {1, 3, 1, "AC1 EL1 Level 1", "AC1EL1", 20, 38},
    {1, 3, 2, "AC1 EL2 Level 2", "AC2EL2", 22, 39},
    {1, 3, 3, "AC1 EL3 Level 3", "AC3EL3", 24, 40},
    {1, 3, 4, "AC1 EL4 Level 4", "AC4EL4", 26, 41},
    {2, 1, 1, "Reverb Send", "RevSend", 43, 42},
    {2, 1, 2, "Chorus Send", "ChoSend", 46, 45},
    {2, 2, 1, "INS LFO Frequency", "InsLFOFreq", 49, 48},
    {2, 2, 2, "INS LFO Depth", "InsLFODepth", 52, 51},
    {2, 2, 3, "INS Feedback Level", "InsFeedback", 55, 54},
    {2, 2, 4, "INS Dry Wet Level", "InsDryWet", 58, 57},
    {2, 2, 5, "INS Offset", "InsOffset", 61, 60},
    {2, 2, 6, "INS Drive", "InsDrive", 64, 63},
    {2, 2, 7, "INS Clip Curve", "InsClipCurve", 67, 66},
    {2, 2, 8, "INS Delay Time", "InsDelayTime", 70, 69},
};

// A control number and its depth take two successive grid rows of one column, so no pair is split
// between columns. Row 2 of column 1 and row 7 of column 3 stay free, which sets "FILTER EG Depth"
// and "Breath Mode" apart from the pairs.
inline constexpr BoardRow kYNRows[] = {
    {1, 1, 1, "FILTER EG Depth", "FilterEQDepth", 0, 44},
    {1, 1, 3, "Pressure Control No.", "PressureNo", 2, 45},
    {1, 1, 4, "Pressure Control Depth", "PressureDepth", 4, 46},
    {1, 1, 5, "Embouchure Control No.", "EmbouchureNo", 6, 47},
    {1, 1, 6, "Embouchure Control Depth", "EmbouchureDepth", 8, 48},
    {1, 1, 7, "Tonguing Control No.", "TonguingNo", 10, 49},
    {1, 1, 8, "Tonguing Control Depth", "TonguingDepth", 12, 50},
    {1, 2, 1, "Scream Control No.", "ScreamNo", 14, 51},
    {1, 2, 2, "Scream Control Depth", "ScreamDepth", 16, 52},
    {1, 2, 3, "Breath Noise Control No.", "BreathNoiseNo", 18, 53},
    {1, 2, 4, "Breath Noise Control Depth", "BreathNoiseDepth", 20, 54},
    {1, 2, 5, "Growl Control No.", "GrowlNo", 22, 55},
    {1, 2, 6, "Growl Control Depth", "GrowlDepth", 24, 56},
    {1, 2, 7, "Throat Formant Control No.", "ThroatNo", 26, 57},
    {1, 2, 8, "Throat Formant Control Depth", "ThroutDepth", 28, 58},
    {1, 3, 1, "Harmonic Enhancer Control No.", "HarmonicNo", 30, 59},
    {1, 3, 2, "Harmonic Enhancer Ctrl Depth", "HarmonicDepth", 32, 60},
    {1, 3, 3, "Damping Control No.", "DampingNo", 34, 61},
    {1, 3, 4, "Damping Control Depth", "DampingDepth", 36, 62},
    {1, 3, 5, "Absorption Control No.", "AbsorptionNo", 38, 63},
    {1, 3, 6, "Absorption Control Depth", "AbsorptionDepth", 40, 64},
    {1, 3, 8, "Breath Mode", "BreathMode", 42, 65},
};

// The numbers start at 2453 and not at 0; the layout needs them only to be distinct and in order.
// Captions follow the controls from 2481 on: "LFOSpeed" at 2467 is the eighth row and has caption
// 2481 + 7 = 2488.
inline constexpr BoardRow kPluginElementRows[] = {
    {1, 1, 1, "Velocity Sense Depth", "VeloSensDepth", 2453, 2481},
    {1, 1, 2, "Velocity Sense Offset", "VeloSensOffset", 2455, 2482},
    {1, 1, 4, "HPF Cutoff Frequency", "HPFCutoffFreq", 2457, 2483},
    {1, 2, 1, "Pitch EG Initial Level", "PitchEGInitialLevel", 2459, 2484},
    {1, 2, 2, "Pitch EG Attack Time", "PitchEGAttackTime", 2461, 2485},
    {1, 2, 3, "Pitch EG Release Level", "PitchEGReleaseLevel", 2463, 2486},
    {1, 2, 4, "Pitch EG Release Time", "PitchEGReleaseTime", 2465, 2487},
    {1, 2, 6, "LFO Speed", "LFOSpeed", 2467, 2488},
    {1, 2, 7, "LFO Pitch Depth", "LFOPitchDepth", 2469, 2489},
    {1, 2, 8, "LFO Delay", "LFODelay", 2471, 2490},
    {1, 3, 1, "EQ Low Frequency (kHz)", "EQLowFreq", 2473, 2491},
    {1, 3, 2, "EQ Low Gain", "EQLowGain", 2475, 2492},
    {1, 3, 3, "EQ High Frequency (kHz)", "EQHighFreq", 2477, 2493},
    {1, 3, 4, "EQ High Gain", "EQHighGain", 2479, 2494},
};

// clang-format on

inline constexpr FormDescription kQH{"XQR715QH",
                                     "XQR715-QH Native Parameter",
                                     kNarrow,
                                     "XQR715-QH NATIVE PARAMETER",
                                     "EG",
                                     "FEkPluginNativeQH/kPlgNtvQH",
                                     kQHRows};
// With no second title, every row of kKMRows has to keep page 1; a row on page 2 would add a tab
// page with a null title.
inline constexpr FormDescription kKM{"XQR715KM",
                                     "XQR715-KM Native Parameter",
                                     kNarrow,
                                     "XQR715-KM NATIVE PARAMETER",
                                     nullptr,
                                     "FEkPluginNativeKM/kPlgNtvKM",
                                     kKMRows};
// Needs kWide because kNoteSelectRows fills four columns on page 1, one for each note select.
inline constexpr FormDescription kZB{"XQR715ZB",
                                     "XQR715-ZB Native Parameter",
                                     kWide,
                                     "XQR715-ZB NATIVE PARAMETER",
                                     "INSERTION EFFECT",
                                     "FEkPluginNativeZB/kPlgNtvZB",
                                     kNoteSelectRows};
// Columns 1 and 2 of its table end at grid row 6, so rows 7 and 8 there can take further
// parameters without a second page.
inline constexpr FormDescription kWQ{"XQR715WQ",
                                     "XQR715-WQ Native Parameter",
                                     kNarrow,
                                     "XQR715-WQ NATIVE PARAMETER",
                                     nullptr,
                                     "FEkPluginNativeWQ/kPlgNtvWQ",
                                     kWQRows};
// Uses the same array as kZB, so a change to a row alters both windows. Object names and places
// are equal in the two, and only the prefix tells their addresses apart.
inline constexpr FormDescription kJL{"XQR715JL",
                                     "XQR715-JL Native Parameter",
                                     kWide,
                                     "XQR715-JL NATIVE PARAMETER",
                                     "INSERTION EFFECT",
                                     "FEkPluginNativeJL/kPlgNtvJL",
                                     kNoteSelectRows};
// The second title is required here, as the last ten rows of kGXRows have page 2. They hold the
// sends and INS parameters that kKM shows on its single page.
inline constexpr FormDescription kGX{"XQR715GX",
                                     "XQR715-GX Native Parameter",
                                     kNarrow,
                                     "XQR715-GX NATIVE PARAMETER",
                                     "EFFECT",
                                     "FEkPluginNativeGX/kPlgNtvGX",
                                     kGXRows};
// Its 22 rows leave two of the 24 places in three columns of eight free, so a third new parameter
// would need a second page with a title, or the wider window.
inline constexpr FormDescription kYN{"XQR715YN",
                                     "XQR715-YN Native Parameter",
                                     kNarrow,
                                     "XQR715-YN NATIVE PARAMETER",
                                     nullptr,
                                     "FEkPluginNativeYN/kPlgNtvYN",
                                     kYNRows};
// The normal element's addresses: the window frame turns them into the
// plug-in element's for the plug-in voice it edits.
inline constexpr FormDescription kPluginElement{"PluginElementDetail",
                                                "Plugin Element Detail",
                                                kNarrow,
                                                "ELEMENT",
                                                nullptr,
                                                "00kNormalElement/kNrmElm",
                                                kPluginElementRows};

} // namespace BoardTables
