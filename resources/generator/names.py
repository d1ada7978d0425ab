"""The names a musician reads for the declared parameters.

The symbols (kNrmElmEQ1Freq) stay the addresses' names; the description set
shows these names instead: in the detail windows' parameter labels, tool tips
and the remote's display. A name is made from its symbol: the voice kind and
block part are dropped, the rest is split into words and each word written
out as the panel writes it ("EQ 1 Frequency"). NAMES holds the names that
read otherwise, by the symbol without its voice kind and block part; a name
the same for every voice kind is written once.

A name has no comma (it ends the description's row) and fits the widest
parameter label that shows it; generator_test.py checks both.
"""

import re

# The voice kind, then the block part of a symbol.
PREFIX = re.compile(r"^k(?:(?:Nrm|Drm|Plg)(?:(?:Com|Elm|Key|Rev|Cho|InsA|InsB|Aud|Ntv(?:QH|KM|ZB|WQ|JL|GX|YN)?)(?=[A-Z]))?|Mlt|Sys)")
# Capitalised words, runs of capitals before one, runs of capitals, numbers.
WORD = re.compile(r"[A-Z]+(?=[A-Z][a-z])|[A-Z]?[a-z]+|[A-Z]+|\d+")

# How the panel writes a word of the symbols.
WORDS = {
    "AEG": "AEG",
    "ARP": "Arp",
    "Arp": "Arp",
    "Atk": "Attack",
    "Cho": "Chorus",
    "Ctrl": "Control",
    "Dest": "Destination",
    "EL": "Element",
    "Eff": "Effect",
    "Freq": "Frequency",
    "Hi": "High",
    "Ins": "Insertion",
    "Lo": "Low",
    "Mod": "Mod",
    "No": "Number",
    "Rcv": "Receive",
    "Reso": "Resonance",
    "Rev": "Reverb",
    "Sel": "Select",
    "Sens": "Sensitivity",
    "Src": "Source",
    "Sw": "Switch",
    "TIme": "Time",
    "Velo": "Velocity",
    "Vel": "Velocity",
}

NAMES = {
    # Normal common, arpeggio and quick edit
    "VoiceMainCategory": "Category",
    "ARPTypeBank": "Arp Type Bank",
    "ARPUnitMulti": "Arp Unit Multiply",
    "ARPVelMode": "Arp Vel Mode",
    "ARPVelRate": "Arp Velocity Rate",
    "ARPVeloLimitHigh": "Arp Velocity Limit High",
    "ARPVeloLimitLow": "Arp Velocity Limit Low",
    "ARPGTRate": "Arp Gate Time Rate",
    "ARPSw": "Arp Switch",
    "QEDDecayTime": "Decay Time Offset",
    "QEDSustainLevel": "Sustain Level Offset",
    "QEDFEGAtkTime": "Filter EG Attack Offset",
    "QEDFEGDecayTime": "Filter EG Decay Offset",
    "QEDFEGReleaseTime": "Filter EG Release Offset",
    "QEDFEGDepth": "Filter EG Depth Offset",
    "QEDMonoPoly": "Mono/Poly",
    "QEDPitchBendLower": "Pitch Bend Lower",
    "QEDPitchBendUpper": "Pitch Bend Upper",
    "QEDPitchBendRange": "Pitch Bend Range",
    "QEDPortamentoMode": "Portamento Mode",
    "QEDPortamentoSw": "Portamento Switch",
    "QEDPortamentoTime": "Portamento Time",
    "AttackTime": "Attack Time Offset",
    "ReleaseTime": "Release Time Offset",
    "CutoffFreq": "Cutoff Offset",
    "Resonance": "Resonance Offset",
    "InsEffChorusSendLevel": "Insertion Chorus Send",
    "InsEffReverbSendLevel": "Insertion Reverb Send",
    "InsertionConnectType": "Insertion Connection",
    "KeyOnAssign": "Key On Assign",
    "EQLowMidGain": "EQ Low Mid Gain",
    "EQHighMidGain": "EQ High Mid Gain",
    "MicroTuningScale": "Micro Tuning Scale",
    "Assign1": "Assign 1",
    "Assign2": "Assign 2",
    # Controller sets and the common LFO
    "LFOKeyOnReset": "LFO Key On Reset",
    "LFOTempoSync": "LFO Tempo Sync",
    "LFOTempoSpeed": "LFO Tempo Speed",
    "UserWaveSlope": "User Wave Slope",
    "UserWaveTotalStep": "User Wave Steps",
    # Element and drum key
    "Assign": "Element Switch",
    "WaveNumber": "Wave",
    "VoiceNumber": "Voice",
    "InsEffSwitch": "Insertion Effect",
    "VeloCrossFade": "Velocity Cross Fade",
    "KeyOnDelay": "Key On Delay",
    "EQType": "EQ Type",
    "EQResonance": "EQ Resonance",
    "EQ1Freq": "EQ 1 Frequency",
    "EQ1Gain": "EQ 1 Gain",
    "EQ2Freq": "EQ 2 Frequency",
    "EQ2Gain": "EQ 2 Gain",
    "EQLowFreq": "EQ Low Frequency",
    "EQHighFreq": "EQ High Frequency",
    "PitchKeyFollowCenterNote": "Key Follow Center Note",
    "PitchKeyFollowSens": "Key Follow Sensitivity",
    "RandomPitchSens": "Random Pitch",
    "VeloPitchSens": "Pitch Velocity Sens",
    "PitchEGInitialLevel": "Pitch EG Initial Level",
    "PEGTimeKeyFollowCenterNote": "PEG Time Key Follow Center",
    "PEGTimeKeyFollowSens": "PEG Time Key Follow Sens",
    "PEGTimeVeloSegment": "PEG Time Velo Segment",
    "PEGTimeVeloSens": "PEG Time Velo Sens",
    "PEGLevelVeloSens": "PEG Level Velo Sens",
    "PEGLevelSensVeloCurve": "PEG Level Sens Velo Curve",
    "FEGTimeKeyFollowCenterNote": "FEG Time Key Follow Center",
    "FEGTimeKeyFollowSens": "FEG Time Key Follow Sens",
    "FEGTimeVeloSegment": "FEG Time Velo Segment",
    "FEGTimeVeloSens": "FEG Time Velo Sens",
    "FEGLevelVeloSens": "FEG Level Velo Sens",
    "FEGLevelVeloCurve": "FEG Level Velo Curve",
    "AEGTimeKeyFollowCenterNotes": "AEG Time Key Follow Center",
    "AEGTimeKeyFollowSens": "AEG Time Key Follow Sens",
    "AEGTimeVeloSegment": "AEG Time Velo Segment",
    "AEGTimeVeloSens": "AEG Time Velo Sens",
    "AEGInitLevel": "AEG Init Level",
    "FilterCutoffFreq": "Cutoff Frequency",
    "FilterCutoffVeloSens": "Cutoff Velocity Sens",
    "FilterCutoffKeyFollowSens": "Cutoff Key Follow Sens",
    "FilterResonance": "Resonance",
    "FilterResoVeloSens": "Reso Velocity Sens",
    "FilterGain": "Filter Gain",
    "FilterCutoffScalingBP1": "Cutoff Break Point1",
    "FilterCutoffScalingBP2": "Cutoff Break Point2",
    "FilterCutoffScalingBP3": "Cutoff Break Point3",
    "FilterCutoffScalingBP4": "Cutoff Break Point4",
    "FilterCutoffScalingOffset1": "Cutoff Offset1",
    "FilterCutoffScalingOffset2": "Cutoff Offset2",
    "FilterCutoffScalingOffset3": "Cutoff Offset3",
    "FilterCutoffScalingOffset4": "Cutoff Offset4",
    "LevelScalingBP1": "Level Break Point1",
    "LevelScalingBP2": "Level Break Point2",
    "LevelScalingBP3": "Level Break Point3",
    "LevelScalingBP4": "Level Break Point4",
    "LevelScalingOffset1": "Level Offset1",
    "LevelScalingOffset2": "Level Offset2",
    "LevelScalingOffset3": "Level Offset3",
    "LevelScalingOffset4": "Level Offset4",
    "FilterType": "Filter Type",
    "HPFCutoffFreq": "HPF Cutoff",
    "HPFCutoffKeyFollowSens": "HPF Key Follow",
    "Distance": "Cutoff Distance",
    "LevelVeloSens": "Level Velo Sens",
    "LevelSensVoloCurve": "AEG Level Velo Curve",
    "LevelKeyFollowSens": "Level Key Follow Sens",
    "VeloSensDepth": "Velocity Depth",
    "VeloSensOffset": "Velocity Offset",
    "LFOAModDepth": "LFO AMod Depth",
    "LFOPModDepth": "LFO PMod Depth",
    "LFOFModDepth": "LFO FMod Depth",
    "LFOKeyOnSync": "LFO Key On Reset",
    "LFOKeyOnDelayTime": "LFO Key On Delay Time",
    "LFOBoxSw": "LFO Box Switch",
    "CtrlBoxSw": "Control Box Switch",
    "MWPM": "MW Pitch Mod",
    "MWFM": "MW Filter Mod",
    "MWAM": "MW Amp Mod",
    "MWFilterCtrl": "MW Filter Control",
    "ATPM": "AT Pitch Mod",
    "ATFM": "AT Filter Mod",
    "ATAM": "AT Amp Mod",
    "ATPitch": "AT Pitch",
    "ATCutoff": "AT Cutoff",
    "AC1CtrlNo": "AC1 Control Number",
    "AC1PM": "AC1 Pitch Mod",
    "AC1FM": "AC1 Filter Mod",
    "AC1AM": "AC1 Amp Mod",
    "AC1Cutoff": "AC1 Cutoff",
    "BankMSB": "Bank MSB",
    "BankLSB": "Bank LSB",
    "AlternateGroup": "Alternate Group",
    "RcvNoteOff": "Receive Note Off",
    "OutputSelect": "Output",
    # Audition, multi and the insertion slots
    "PhraseNumber": "Audition Phrase",
    "NoteShift": "Note Shift",
        "Return": "Return",
    "ArpSwitch": "Arp Switch",
    "MonoPoly": "Mono/Poly",
    "ProgramNumber": "Program",
    "RcvChannel": "Receive Channel",
    "InsSlot1": "Insertion Slot 1",
    "InsSlot2": "Insertion Slot 2",
    "InsSlot3": "Insertion Slot 3",
    "InsSlot4": "Insertion Slot 4",
    # Boards
    "PluginBoardType": "Board Type",
    "AMPEGReleaseTIme": "Amp EG Release Time",
    "AMPEGAttackTime": "Amp EG Attack Time",
    "AMPEGDecayTime": "Amp EG Decay Time",
    "AMPEGSustainLevel": "Amp EG Sustain Level",
    "GXMode": "Mode",
    "InsDryWet": "Insertion Dry/Wet",
    "InsDryWetLevel": "Insertion Dry/Wet",
    "InsFeedbackLevel": "Insertion Feedback",
    "RcvWqSysEx": "Receive SysEx",
    "FeedBack": "Feedback",
    "ThroutDepth": "Throat Depth",
    "VCAAmpModDepth": "VCA Amp Mod Depth",
    "VCFFilterMod": "VCF Filter Mod",
    "VCO1PWMDepth": "VCO 1 PWM Depth",
    "VCO2PWMDepth": "VCO 2 PWM Depth",
    "MixerRingMod": "Mixer Ring Mod",
    "SyncPitch": "Sync Pitch",
    "FMDepth": "FM Depth",
    "LFO2Speed": "LFO 2 Speed",
    "AC4ParamDepth": "AC4 Parameter Depth",
    "AC4ParamSelect": "AC4 Parameter",
    "AC4Controller": "AC4 Controller",
    "AC1Depth": "AC1 Depth",
    "AC1Destination": "AC1 Destination",
    "AC1EL1": "AC1 Element 1",
    "AC2EL2": "AC2 Element 2",
    "AC3EL3": "AC3 Element 3",
    "AC4EL4": "AC4 Element 4",
}

# Names of one block's parameter where the same words elsewhere read
# otherwise, by the symbol without its voice kind.
BLOCK_NAMES = {
    # Its popup's tip; the quick edit's portamento mode beside it keeps that name.
    "ComPortamentoMode": "Time Mode",
}

# The effect blocks' rows before an effect type names them.
BLOCK_WORDS = {"Rev": "Reverb", "Cho": "Chorus", "InsA": "Insertion A", "InsB": "Insertion B"}
SYMBOL = re.compile(r"^k[A-Z][A-Za-z0-9]*$")


def words(text):
    return " ".join(WORDS.get(w, w) for w in WORD.findall(text))


def shown(symbol):
    """The name a musician reads for the parameter of that symbol."""
    if "Reserved" in symbol:
        return "Reserved"
    if symbol[4:] in BLOCK_NAMES:
        return BLOCK_NAMES[symbol[4:]]
    head = PREFIX.match(symbol)
    body = symbol[head.end():]
    block = re.sub(r"^k(?:Nrm|Drm|Plg)", "", head.group(0))
    if body == "ChoToRev":
        return "Chorus to Reverb"
    if block in BLOCK_WORDS:
        return f"{BLOCK_WORDS[block]} {words(body)}"
    if body in NAMES:
        return NAMES[body]
    if m := re.fullmatch(r"(UserWaveStepValue|VoiceName|Param|Ctrl(?:Src|Dest|Depth)|LFO(?:Dest|Depth))(\d+)", body):
        return f"{words(m.group(1)).replace('Value', '').strip()} {m.group(2)}"
    if m := re.fullmatch(r"NoteSel(\d)(\w*)", body):
        return f"Note {m.group(1)} {words(m.group(2)) or 'Select'}"
    # "EQ 1 Frequency", but "Decay1 Time" as the envelope captions write it.
    return re.sub(r"Decay (\d)", r"Decay\1", words(body))
