"""The declared parameters of the device: the one source of truth for the
description set and for the simulated device's memory map.

TABLES holds one row per name of the core's symbolic name tables, grouped by
table, in address order:
    P(name, size, minimum, maximum, default, display, unit)
        size     data bytes; a value up to 127 takes one byte, a larger one
                 two 7-bit groups
        display  a display table of values.py, a built-in style number, or
                 HIDDEN
        unit     the unit its value texts carry (checked by the generator)
        maximum  LAST: the last value of the display table
    FXTYPE(name)  an effect type; its range and texts follow effects.py
    FX(name)      an effect parameter, defined by the effect type (links)
    RES(low, count)  reserved bytes of the block at that address
    GAP(low, count)  addresses that hold no byte of the block
    ELM(name, ...)   rows a drum key shares with the normal element: each
                     kNrmElm<name> row again as kDrmKey<name>, the same in all
                     but its name
    NRM(table, first, last)  rows a drum or plug-in voice's table shares with
                     a normal voice's table: its rows from first to last (the
                     whole table without them), RES rows among them, each
                     under the drum (kDrm) or plug-in (kPlg) voice's name
A table's names and RES rows must cover every address from its first to its
last one, apart from declared GAP rows; the generator fails otherwise.

MULTI_PART and INSERTION_SLOTS are the multi setup, which has no name tables:
their rows carry the low address byte as well.
"""

import copy

DB, HZ, MS, PCT, SEMI, CENTS, STEPS, NONE = "dB", "Hz", "ms", "%", "semitones", "cents", "steps", None
HIDDEN = -1
LAST = "last"
NORMAL_PREFIX = "kNrm"
# The name prefix of each voice kind that shares rows with the normal voice, by its tables' prefix.
SHARING_PREFIXES = {"kDrum": "kDrm", "kPlugin": "kPlg"}


class P:
    def __init__(self, name, size, lo, hi, ini, disp, unit):
        self.name, self.size, self.lo, self.hi, self.ini = name, size, lo, hi, ini
        self.disp, self.unit = disp, unit


class FXTYPE:
    def __init__(self, name):
        self.name = name


class FX:
    def __init__(self, name):
        self.name = name


class RES:
    def __init__(self, low, count=1):
        self.low, self.count = low, count


class GAP:
    def __init__(self, low, count=1):
        self.low, self.count = low, count


class ELM:
    def __init__(self, *names):
        self.names = names

    def rows(self, element):
        """The shared rows under the drum key's names; element: the normal element's rows by name."""
        out = []
        for name in self.names:
            e = element[f"kNrmElm{name}"]
            out.append(P(f"kDrmKey{name}", e.size, e.lo, e.hi, e.ini, e.disp, e.unit))
        return out


class NRM:
    def __init__(self, table, first=None, last=None):
        self.table, self.first, self.last = table, first, last

    def rows(self, prefix):
        """The shared rows under the names of the voice kind with that prefix."""
        rows = TABLES[self.table]
        names = [getattr(r, "name", None) for r in rows]
        start = names.index(self.first) if self.first else 0
        stop = names.index(self.last) + 1 if self.last else len(rows)
        return [_renamed(r, prefix) for r in rows[start:stop]]


def _renamed(row, prefix):
    out = copy.copy(row)
    if hasattr(row, "name"):
        out.name = prefix + row.name[len(NORMAL_PREFIX):]
    return out


def voice_name(prefix, text):
    """The ten name characters of a voice kind's common block, a new voice's name as default."""
    return [P(f"{prefix}VoiceName{i + 1}", 1, 32, 127, ord(c), "Char", NONE) for i, c in enumerate(text)]


class At:
    """A declared row at its own low address byte (blocks without name tables)."""

    def __init__(self, low, row):
        self.low, self.row = low, row


# A new normal voice sounds with its first element only.
ELEMENT_DEFAULTS = {"kNrmElmAssign": [1, 0, 0, 0]}

TABLES = {
    "kNormalCommonExtra": [
        *voice_name("kNrmCom", "Init Voice"),
        RES(0x0A, 2),
        P("kNrmComVoiceMainCategory", 1, 0, LAST, 0, "Category", NONE),
        RES(0x0D, 6),
        P("kNrmComARPTypeBank", 1, 0, 1, 0, "ArpBank", NONE),
        P("kNrmComARPType", 1, 0, LAST, 0, "ArpPreset", NONE),
        P("kNrmComARPSw", 1, 0, 1, 0, "OnOff", NONE),
        P("kNrmComARPHold", 1, 0, 1, 0, "OnOff", NONE),
        P("kNrmComARPUnitMulti", 1, 0, 6, 3, "ArpUnit", NONE),
        P("kNrmComARPNoteLimitLow", 1, 0, 127, 0, "Note", NONE),
        P("kNrmComARPNoteLimitHigh", 1, 0, 127, 127, "Note", NONE),
        P("kNrmComARPVeloLimitLow", 1, 1, 127, 1, "Number", NONE),
        P("kNrmComARPVeloLimitHigh", 1, 1, 127, 127, "Number", NONE),
        P("kNrmComARPKeyMode", 1, 0, 3, 0, "ArpKeyMode", NONE),
        P("kNrmComARPVelMode", 1, 0, 1, 0, "ArpVelMode", NONE),
        P("kNrmComARPVelRate", 2, 0, 200, 100, "Percent200", PCT),
        P("kNrmComARPGTRate", 2, 0, 200, 100, "Percent200", PCT),
        P("kNrmComARPTempo", 2, 5, 300, 120, "ArpTempo", NONE),
        RES(0x24),
        P("kNrmComPan", 1, 1, 127, 64, "Pan", NONE),
        RES(0x26),
        P("kNrmComQEDDecayTime", 1, 0, 127, 64, 8, NONE),
        P("kNrmComQEDSustainLevel", 1, 0, 127, 64, 8, NONE),
        P("kNrmComQEDFEGAtkTime", 1, 0, 127, 64, 8, NONE),
        P("kNrmComQEDFEGDecayTime", 1, 0, 127, 64, 8, NONE),
        P("kNrmComQEDFEGReleaseTime", 1, 0, 127, 64, 8, NONE),
        RES(0x2C),
        P("kNrmComQEDFEGDepth", 1, 0, 127, 64, 8, NONE),
        P("kNrmComKnobA", 1, 0, 127, 64, 8, NONE),
        P("kNrmComKnobB", 1, 0, 127, 64, 8, NONE),
        RES(0x30),
        P("kNrmComEQLowGain", 1, 52, 76, 64, "GainDb", DB),
        P("kNrmComEQLowMidGain", 1, 52, 76, 64, "GainDb", DB),
        P("kNrmComEQHighMidGain", 1, 52, 76, 64, "GainDb", DB),
        P("kNrmComEQHighGain", 1, 52, 76, 64, "GainDb", DB),
        P("kNrmComAssign1", 1, 0, 127, 64, 8, NONE),
        P("kNrmComAssign2", 1, 0, 127, 64, 8, NONE),
        P("kNrmComCutoffFreq", 1, 0, 127, 64, 8, NONE),
        P("kNrmComResonance", 1, 0, 127, 64, 8, NONE),
        P("kNrmComAttackTime", 1, 0, 127, 64, 8, NONE),
        P("kNrmComReleaseTime", 1, 0, 127, 64, 8, NONE),
        RES(0x3B, 7),
    ],
    "kNormalCommon": [
        RES(0x00),
        P("kNrmComVolume", 1, 0, 127, 100, "Number", NONE),
        P("kNrmComKeyOnAssign", 1, 0, 1, 0, "KeyAssign", NONE),
        P("kNrmComQEDMonoPoly", 1, 0, 1, 1, "MonoPoly", NONE),
        P("kNrmComMicroTuningScale", 1, 0, LAST, 0, "Scale", NONE),
        P("kNrmComQEDPitchBendUpper", 1, 16, 88, 66, 8, NONE),
        P("kNrmComQEDPitchBendLower", 1, 16, 88, 62, 8, NONE),
        P("kNrmComQEDPortamentoMode", 1, 0, 1, 0, "PortaMode", NONE),
        P("kNrmComQEDPortamentoSw", 1, 0, 1, 0, "OnOff", NONE),
        P("kNrmComQEDPortamentoTime", 1, 0, 127, 64, 8, NONE),
        P("kNrmComPortamentoMode", 1, 0, 1, 0, "PortaMode", NONE),
        P("kNrmComReverbSend", 1, 0, 127, 40, "Number", NONE),
        P("kNrmComChorusSend", 1, 0, 127, 40, "Number", NONE),
        GAP(0x0D, 51),
        P("kNrmComInsertionConnectType", 1, 0, 2, 0, "InsConnect", NONE),
        RES(0x41, 5),
    ],
    "kNormalCommonReverb": [
        FXTYPE("kNrmRevType"),
        FX("kNrmRevParam1"),
        FX("kNrmRevParam2"),
        FX("kNrmRevParam3"),
        FX("kNrmRevParam4"),
        FX("kNrmRevParam5"),
        FX("kNrmRevParam6"),
        FX("kNrmRevParam7"),
        FX("kNrmRevParam8"),
        FX("kNrmRevParam9"),
        FX("kNrmRevParam10"),
        FX("kNrmRevParam11"),
        FX("kNrmRevParam12"),
        FX("kNrmRevParam13"),
        FX("kNrmRevParam14"),
        FX("kNrmRevParam15"),
        FX("kNrmRevParam16"),
        P("kNrmRevReturn", 1, 0, 127, 64, "Number", NONE),
        P("kNrmRevPan", 1, 1, 127, 64, "Pan", NONE),
    ],
    "kNormalCommonChorus": [
        FXTYPE("kNrmChoType"),
        FX("kNrmChoParam1"),
        FX("kNrmChoParam2"),
        FX("kNrmChoParam3"),
        FX("kNrmChoParam4"),
        FX("kNrmChoParam5"),
        FX("kNrmChoParam6"),
        FX("kNrmChoParam7"),
        FX("kNrmChoParam8"),
        FX("kNrmChoParam9"),
        FX("kNrmChoParam10"),
        FX("kNrmChoParam11"),
        FX("kNrmChoParam12"),
        FX("kNrmChoParam13"),
        FX("kNrmChoParam14"),
        FX("kNrmChoParam15"),
        FX("kNrmChoParam16"),
        P("kNrmChoReturn", 1, 0, 127, 64, "Number", NONE),
        P("kNrmChoPan", 1, 1, 127, 64, "Pan", NONE),
        P("kNrmChoChoToRev", 1, 0, 127, 40, "Number", NONE),
    ],
    "kNormalCommonInsA": [
        FXTYPE("kNrmInsAType"),
        FX("kNrmInsAParam1"),
        FX("kNrmInsAParam2"),
        FX("kNrmInsAParam3"),
        FX("kNrmInsAParam4"),
        FX("kNrmInsAParam5"),
        FX("kNrmInsAParam6"),
        FX("kNrmInsAParam7"),
        FX("kNrmInsAParam8"),
        FX("kNrmInsAParam9"),
        FX("kNrmInsAParam10"),
        FX("kNrmInsAParam11"),
        FX("kNrmInsAParam12"),
        FX("kNrmInsAParam13"),
        FX("kNrmInsAParam14"),
        FX("kNrmInsAParam15"),
        FX("kNrmInsAParam16"),
    ],
    "kNormalCommonInsB": [
        FXTYPE("kNrmInsBType"),
        FX("kNrmInsBParam1"),
        FX("kNrmInsBParam2"),
        FX("kNrmInsBParam3"),
        FX("kNrmInsBParam4"),
        FX("kNrmInsBParam5"),
        FX("kNrmInsBParam6"),
        FX("kNrmInsBParam7"),
        FX("kNrmInsBParam8"),
        FX("kNrmInsBParam9"),
        FX("kNrmInsBParam10"),
        FX("kNrmInsBParam11"),
        FX("kNrmInsBParam12"),
        FX("kNrmInsBParam13"),
        FX("kNrmInsBParam14"),
        FX("kNrmInsBParam15"),
        FX("kNrmInsBParam16"),
        RES(0x22),
    ],
    "kNormalCommonController": [
        P("kNrmComCtrlSrc1", 1, 0, LAST, 1, "CtrlSource", NONE),
        P("kNrmComCtrlDest1", 1, 0, LAST, 0, "CtrlDest", NONE),
        RES(0x02),
        P("kNrmComCtrlDepth1", 1, 0, 127, 64, 8, NONE),
        RES(0x04),
        P("kNrmComCtrlSrc2", 1, 0, LAST, 1, "CtrlSource", NONE),
        P("kNrmComCtrlDest2", 1, 0, LAST, 0, "CtrlDest", NONE),
        RES(0x07),
        P("kNrmComCtrlDepth2", 1, 0, 127, 64, 8, NONE),
        RES(0x09),
        P("kNrmComCtrlSrc3", 1, 0, LAST, 1, "CtrlSource", NONE),
        P("kNrmComCtrlDest3", 1, 0, LAST, 0, "CtrlDest", NONE),
        RES(0x0C),
        P("kNrmComCtrlDepth3", 1, 0, 127, 64, 8, NONE),
        RES(0x0E),
        P("kNrmComCtrlSrc4", 1, 0, LAST, 1, "CtrlSource", NONE),
        P("kNrmComCtrlDest4", 1, 0, LAST, 0, "CtrlDest", NONE),
        RES(0x11),
        P("kNrmComCtrlDepth4", 1, 0, 127, 64, 8, NONE),
        RES(0x13),
        P("kNrmComCtrlSrc5", 1, 0, LAST, 1, "CtrlSource", NONE),
        P("kNrmComCtrlDest5", 1, 0, LAST, 0, "CtrlDest", NONE),
        RES(0x16),
        P("kNrmComCtrlDepth5", 1, 0, 127, 64, 8, NONE),
        RES(0x18),
        P("kNrmComCtrlSrc6", 1, 0, LAST, 1, "CtrlSource", NONE),
        P("kNrmComCtrlDest6", 1, 0, LAST, 0, "CtrlDest", NONE),
        RES(0x1B),
        P("kNrmComCtrlDepth6", 1, 0, 127, 64, 8, NONE),
    ],
    "kNormalCommonLFO": [
        P("kNrmComLFOPhase", 1, 0, 3, 0, "LFOPhase", NONE),
        P("kNrmComLFOWave", 1, 0, LAST, 0, "LFOWave", NONE),
        P("kNrmComLFOSpeed", 1, 0, 63, 32, "Number", NONE),
        P("kNrmComLFOTempoSpeed", 1, 0, 19, 8, "Number", NONE),
        P("kNrmComLFOTempoSync", 1, 0, 1, 0, "OnOff", NONE),
        P("kNrmComLFODelayTime", 1, 0, 127, 0, "Number", NONE),
        P("kNrmComLFOFadeInTime", 1, 0, 127, 0, "Number", NONE),
        P("kNrmComLFOHoldTime", 1, 0, 127, 0, "Number", NONE),
        P("kNrmComLFOFadeOutTime", 1, 0, 127, 0, "Number", NONE),
        P("kNrmComLFOKeyOnReset", 1, 0, 1, 0, "OnOff", NONE),
        P("kNrmComLFODest1", 1, 0, LAST, 0, "CtrlDest", NONE),
        P("kNrmComLFODepth1", 1, 0, 127, 0, "Number", NONE),
        RES(0x0C),
        P("kNrmComLFODest2", 1, 0, LAST, 0, "CtrlDest", NONE),
        P("kNrmComLFODepth2", 1, 0, 127, 0, "Number", NONE),
        RES(0x0F),
        P("kNrmComLFODest3", 1, 0, LAST, 0, "CtrlDest", NONE),
        P("kNrmComLFODepth3", 1, 0, 127, 0, "Number", NONE),
        RES(0x12),
        P("kNrmComUserWaveTotalStep", 1, 0, 6, 6, "UserSteps", STEPS),
        P("kNrmComUserWaveSlope", 1, 0, LAST, 0, "Slope", NONE),
        P("kNrmComUserWaveStepValue1", 1, 0, 127, 64, 8, NONE),
        P("kNrmComUserWaveStepValue2", 1, 0, 127, 64, 8, NONE),
        P("kNrmComUserWaveStepValue3", 1, 0, 127, 64, 8, NONE),
        P("kNrmComUserWaveStepValue4", 1, 0, 127, 64, 8, NONE),
        P("kNrmComUserWaveStepValue5", 1, 0, 127, 64, 8, NONE),
        P("kNrmComUserWaveStepValue6", 1, 0, 127, 64, 8, NONE),
        P("kNrmComUserWaveStepValue7", 1, 0, 127, 64, 8, NONE),
        P("kNrmComUserWaveStepValue8", 1, 0, 127, 64, 8, NONE),
        P("kNrmComUserWaveStepValue9", 1, 0, 127, 64, 8, NONE),
        P("kNrmComUserWaveStepValue10", 1, 0, 127, 64, 8, NONE),
        P("kNrmComUserWaveStepValue11", 1, 0, 127, 64, 8, NONE),
        P("kNrmComUserWaveStepValue12", 1, 0, 127, 64, 8, NONE),
        P("kNrmComUserWaveStepValue13", 1, 0, 127, 64, 8, NONE),
        P("kNrmComUserWaveStepValue14", 1, 0, 127, 64, 8, NONE),
        P("kNrmComUserWaveStepValue15", 1, 0, 127, 64, 8, NONE),
        P("kNrmComUserWaveStepValue16", 1, 0, 127, 64, 8, NONE),
        RES(0x25),
    ],
    "kNormalAudition": [
        P("kNrmAudPhraseNumber", 2, 0, 511, 272, 22, NONE),
        P("kNrmAudNoteShift", 1, 16, 112, 64, 8, SEMI),
        RES(0x03),
    ],
    "kNormalElement": [
        P("kNrmElmAssign", 1, 0, 1, 1, "OnOff", NONE),
        RES(0x01, 2),
        P("kNrmElmWaveNumber", 2, 0, LAST, 0, "Wave", NONE),
        RES(0x05, 3),
        P("kNrmElmPan", 1, 1, 127, 64, "Pan", NONE),
        P("kNrmElmRandomPan", 1, 0, 127, 0, "Number", NONE),
        P("kNrmElmAlternatePan", 1, 0, 127, 64, 8, NONE),
        P("kNrmElmScalingPan", 1, 0, 127, 64, 8, NONE),
        P("kNrmElmNoteLimitLow", 1, 0, 127, 0, "Note", NONE),
        P("kNrmElmNoteLimitHigh", 1, 0, 127, 127, "Note", NONE),
        P("kNrmElmVeloLimitLow", 1, 1, 127, 1, "Number", NONE),
        P("kNrmElmVeloLimitHigh", 1, 1, 127, 127, "Number", NONE),
        P("kNrmElmVeloCrossFade", 1, 0, 127, 0, "Number", NONE),
        P("kNrmElmKeyOnDelay", 1, 0, 127, 0, "Number", NONE),
        RES(0x12, 4),
        P("kNrmElmInsEffSwitch", 1, 0, 2, 0, "InsEffSw", NONE),
        RES(0x17),
        P("kNrmElmCtrlBoxSw", 1, 0, 127, 63, 4, NONE),
        RES(0x19),
        P("kNrmElmLFOBoxSw", 1, 0, 127, 7, 4, NONE),
        RES(0x1B, 4),
    ],
    "kNormalElementAmplitude": [
        GAP(0x1F, 1),
        P("kNrmElmLevel", 1, 0, 127, 127, "Number", NONE),
        P("kNrmElmLevelVeloSens", 1, 0, 127, 64, 8, NONE),
        P("kNrmElmLevelSensVoloCurve", 1, 0, 4, 0, "VeloCurve", NONE),
        RES(0x23),
        P("kNrmElmAEGAttackTime", 1, 0, 127, 0, "Number", NONE),
        P("kNrmElmAEGDecay1Time", 1, 0, 127, 0, "Number", NONE),
        P("kNrmElmAEGDecay2Time", 1, 0, 127, 0, "Number", NONE),
        P("kNrmElmAEGReleaseTime", 1, 0, 127, 0, "Number", NONE),
        P("kNrmElmAEGInitLevel", 1, 0, 127, 127, "Number", NONE),
        RES(0x29),
        P("kNrmElmAEGDecay1Level", 1, 0, 127, 127, "Number", NONE),
        P("kNrmElmAEGDecay2Level", 1, 0, 127, 127, "Number", NONE),
        RES(0x2C),
        P("kNrmElmAEGTimeVeloSegment", 1, 0, 3, 0, "Number", NONE),
        P("kNrmElmAEGTimeVeloSens", 1, 0, 127, 64, 8, NONE),
        P("kNrmElmLevelKeyFollowSens", 1, 0, 127, 64, 8, NONE),
        P("kNrmElmLevelScalingBP1", 1, 0, 127, 60, "Note", NONE),
        P("kNrmElmLevelScalingBP2", 1, 0, 127, 60, "Note", NONE),
        P("kNrmElmLevelScalingBP3", 1, 0, 127, 60, "Note", NONE),
        P("kNrmElmLevelScalingBP4", 1, 0, 127, 60, "Note", NONE),
        P("kNrmElmLevelScalingOffset1", 2, 1, 255, 128, 9, NONE),
        P("kNrmElmLevelScalingOffset2", 2, 1, 255, 128, 9, NONE),
        P("kNrmElmLevelScalingOffset3", 2, 1, 255, 128, 9, NONE),
        P("kNrmElmLevelScalingOffset4", 2, 1, 255, 128, 9, NONE),
        P("kNrmElmAEGTimeKeyFollowSens", 1, 0, 127, 64, 8, NONE),
        P("kNrmElmAEGTimeKeyFollowCenterNotes", 1, 0, 127, 60, "Note", NONE),
    ],
    "kNormalElementPitch": [
        P("kNrmElmCoarseTune", 1, 16, 112, 64, 8, SEMI),
        P("kNrmElmFineTune", 1, 0, 127, 64, 8, CENTS),
        P("kNrmElmVeloPitchSens", 1, 0, 127, 64, 8, NONE),
        RES(0x03),
        P("kNrmElmRandomPitchSens", 1, 0, 127, 0, "Number", NONE),
        P("kNrmElmPEGHoldTime", 1, 0, 127, 0, "Number", NONE),
        P("kNrmElmPEGAttackTime", 1, 0, 127, 0, "Number", NONE),
        P("kNrmElmPEGDecay1Time", 1, 0, 127, 0, "Number", NONE),
        P("kNrmElmPEGDecay2Time", 1, 0, 127, 0, "Number", NONE),
        P("kNrmElmPEGReleaseTime", 1, 0, 127, 0, "Number", NONE),
        P("kNrmElmPEGHoldLevel", 2, 0, 1023, 512, 24, NONE),
        P("kNrmElmPEGAttackLevel", 2, 0, 1023, 512, 24, NONE),
        P("kNrmElmPEGDecay1Level", 2, 0, 1023, 512, 24, NONE),
        P("kNrmElmPEGDecay2Level", 2, 0, 1023, 512, 24, NONE),
        P("kNrmElmPEGReleaseLevel", 2, 0, 1023, 512, 24, NONE),
        P("kNrmElmPEGDepth", 1, 0, 127, 64, 8, NONE),
        P("kNrmElmPEGTimeVeloSegment", 1, 0, 3, 0, "Number", NONE),
        P("kNrmElmPEGTimeVeloSens", 1, 0, 127, 64, 8, NONE),
        P("kNrmElmPEGLevelVeloSens", 1, 0, 127, 64, 8, NONE),
        P("kNrmElmPEGLevelSensVeloCurve", 1, 0, 4, 0, "VeloCurve", NONE),
        P("kNrmElmPitchKeyFollowSens", 1, 0, 127, 64, 8, NONE),
        P("kNrmElmPitchKeyFollowCenterNote", 1, 0, 127, 60, "Note", NONE),
        P("kNrmElmPEGTimeKeyFollowSens", 1, 0, 127, 64, 8, NONE),
        P("kNrmElmPEGTimeKeyFollowCenterNote", 1, 0, 127, 60, "Note", NONE),
    ],
    "kNormalElementFilter": [
        P("kNrmElmFilterType", 1, 0, LAST, 0, "FilterType", NONE),
        P("kNrmElmFilterCutoffFreq", 2, 0, 255, 255, "Number255", NONE),
        P("kNrmElmFilterCutoffVeloSens", 1, 0, 127, 64, 8, NONE),
        RES(0x04),
        P("kNrmElmFilterResonance", 1, 0, 70, 0, "Number", NONE),
        P("kNrmElmFilterResoVeloSens", 1, 0, 127, 64, 8, NONE),
        P("kNrmElmHPFCutoffFreq", 1, 0, 127, 0, "Number", NONE),
        RES(0x08, 2),
        P("kNrmElmDistance", 2, 0, 255, 128, 9, NONE),
        P("kNrmElmFilterGain", 2, 0, 255, 128, 9, NONE),
        P("kNrmElmFEGHoldTime", 1, 0, 127, 0, "Number", NONE),
        P("kNrmElmFEGAttackTime", 1, 0, 127, 0, "Number", NONE),
        P("kNrmElmFEGDecay1Time", 1, 0, 127, 0, "Number", NONE),
        P("kNrmElmFEGDecay2Time", 1, 0, 127, 0, "Number", NONE),
        P("kNrmElmFEGReleaseTime", 1, 0, 127, 0, "Number", NONE),
        P("kNrmElmFEGHoldLevel", 2, 0, 1023, 512, 24, NONE),
        P("kNrmElmFEGAttackLevel", 2, 0, 1023, 512, 24, NONE),
        P("kNrmElmFEGDecay1Level", 2, 0, 1023, 512, 24, NONE),
        P("kNrmElmFEGDecay2Level", 2, 0, 1023, 512, 24, NONE),
        P("kNrmElmFEGReleaseLevel", 2, 0, 1023, 512, 24, NONE),
        P("kNrmElmFEGDepth", 1, 0, 127, 64, 8, NONE),
        P("kNrmElmFEGTimeVeloSegment", 1, 0, 3, 0, "Number", NONE),
        P("kNrmElmFEGTimeVeloSens", 1, 0, 127, 64, 8, NONE),
        P("kNrmElmFEGLevelVeloSens", 1, 0, 127, 64, 8, NONE),
        P("kNrmElmFEGLevelVeloCurve", 1, 0, 4, 0, "VeloCurve", NONE),
        P("kNrmElmFilterCutoffKeyFollowSens", 1, 0, 127, 64, 8, NONE),
        P("kNrmElmFilterCutoffScalingBP1", 1, 0, 127, 60, "Note", NONE),
        P("kNrmElmFilterCutoffScalingBP2", 1, 0, 127, 60, "Note", NONE),
        P("kNrmElmFilterCutoffScalingBP3", 1, 0, 127, 60, "Note", NONE),
        P("kNrmElmFilterCutoffScalingBP4", 1, 0, 127, 60, "Note", NONE),
        P("kNrmElmFilterCutoffScalingOffset1", 2, 1, 255, 128, 9, NONE),
        P("kNrmElmFilterCutoffScalingOffset2", 2, 1, 255, 128, 9, NONE),
        P("kNrmElmFilterCutoffScalingOffset3", 2, 1, 255, 128, 9, NONE),
        P("kNrmElmFilterCutoffScalingOffset4", 2, 1, 255, 128, 9, NONE),
        P("kNrmElmHPFCutoffKeyFollowSens", 1, 0, 127, 64, 8, NONE),
        P("kNrmElmFEGTimeKeyFollowSens", 1, 0, 127, 64, 8, NONE),
        P("kNrmElmFEGTimeKeyFollowCenterNote", 1, 0, 127, 60, "Note", NONE),
    ],
    "kNormalElementEQ": [
        P("kNrmElmEQType", 1, 0, 5, 0, "EQType", NONE),
        P("kNrmElmEQResonance", 1, 1, 120, 7, "EqQ", NONE),
        P("kNrmElmEQ1Freq", 1, 4, 40, 14, "EqFreq", HZ),
        RES(0x03),
        P("kNrmElmEQ1Gain", 1, 52, 76, 64, "GainDb", DB),
        P("kNrmElmEQ2Freq", 1, 28, 58, 50, "EqFreq", HZ),
        RES(0x06),
        P("kNrmElmEQ2Gain", 1, 52, 76, 64, "GainDb", DB),
    ],
    "kNormalElementLFO": [
        GAP(0x08, 56),
        P("kNrmElmLFOWave", 1, 0, 2, 0, "LFOWave", NONE),
        P("kNrmElmLFOKeyOnSync", 1, 0, 1, 0, "OnOff", NONE),
        P("kNrmElmLFOKeyOnDelayTime", 1, 0, 127, 0, "Number", NONE),
        P("kNrmElmLFOSpeed", 1, 0, 127, 0, "Number", NONE),
        P("kNrmElmLFOAModDepth", 1, 0, 127, 0, "Number", NONE),
        P("kNrmElmLFOPModDepth", 1, 0, 127, 0, "Number", NONE),
        P("kNrmElmLFOFModDepth", 1, 0, 127, 0, "Number", NONE),
    ],
    "kDrumCommonExtra": [
        *voice_name("kDrmCom", "Init Drum "),
        RES(0x0A, 2),
        NRM("kNormalCommonExtra", "kNrmComVoiceMainCategory", "kNrmComQEDDecayTime"),
        RES(0x28, 6),
        NRM("kNormalCommonExtra", "kNrmComKnobA", "kNrmComAttackTime"),
        RES(0x3A, 8),
    ],
    "kDrumCommon": [
        P("kDrmComVolume", 1, 0, 127, 100, "Number", NONE),
        RES(0x01),
        P("kDrmComQEDPitchBendUpper", 1, 16, 88, 66, 8, NONE),
        P("kDrmComQEDPitchBendLower", 1, 16, 88, 62, 8, NONE),
        P("kDrmComReverbSend", 1, 0, 127, 40, "Number", NONE),
        P("kDrmComChorusSend", 1, 0, 127, 40, "Number", NONE),
        GAP(0x06, 58),
        P("kDrmComInsertionConnectType", 1, 0, 2, 0, "InsConnect", NONE),
        P("kDrmComInsEffReverbSendLevel", 1, 0, 127, 40, "Number", NONE),
        P("kDrmComInsEffChorusSendLevel", 1, 0, 127, 40, "Number", NONE),
        RES(0x43, 3),
    ],
    "kDrumCommonReverb": [
        NRM("kNormalCommonReverb"),
    ],
    "kDrumCommonChorus": [
        NRM("kNormalCommonChorus"),
    ],
    "kDrumCommonInsA": [
        NRM("kNormalCommonInsA"),
    ],
    "kDrumCommonInsB": [
        NRM("kNormalCommonInsB"),
    ],
    "kDrumCommonController": [
        NRM("kNormalCommonController"),
    ],
    "kDrumAudition": [
        P("kDrmAudPhraseNumber", 2, 0, 511, 84, 22, NONE),
        P("kDrmAudNoteShift", 1, 16, 112, 64, 8, SEMI),
        RES(0x03),
    ],
    "kDrumKey": [
        ELM("Assign"),
        P("kDrmKeyWaveType", 1, 0, 1, 0, "KeyWaveType", NONE),
        RES(0x02),
        P("kDrmKeyRcvNoteOff", 1, 0, 1, 0, "OnOff", NONE),
        P("kDrmKeyAssignMode", 1, 0, 1, 0, "KeyAssign", NONE),
        P("kDrmKeyAlternateGroup", 1, 0, 127, 0, "Number", NONE),
        ELM("WaveNumber"),
        P("kDrmKeyVoiceNumber", 3, 0, 8355711, 4128768, 4, NONE),
        ELM("Pan", "RandomPan", "AlternatePan"),
        P("kDrmKeyReverbSend", 1, 0, 127, 40, "Number", NONE),
        P("kDrmKeyChorusSend", 1, 0, 127, 40, "Number", NONE),
        RES(0x10),
        ELM("InsEffSwitch"),
        P("kDrmKeyOutputSelect", 1, 0, LAST, 0, "DrumOutput", NONE),
        RES(0x13, 3),
    ],
    "kDrumKeyAmplitude": [
        GAP(0x16, 10),
        ELM("Level", "LevelVeloSens"),
        RES(0x22),
        ELM("AEGAttackTime", "AEGDecay1Time", "AEGDecay2Time"),
        RES(0x26, 3),
        ELM("AEGDecay1Level"),
    ],
    "kDrumKeyPitch": [
        ELM("CoarseTune", "FineTune", "VeloPitchSens"),
    ],
    "kDrumKeyFilter": [
        RES(0x00),
        ELM("FilterCutoffFreq", "FilterCutoffVeloSens", "FilterResonance"),
        RES(0x05),
        ELM("HPFCutoffFreq"),
    ],
    "kDrumKeyEQ": [
        ELM("EQType", "EQResonance", "EQ1Freq"),
        RES(0x03),
        ELM("EQ1Gain", "EQ2Freq"),
        RES(0x06),
        ELM("EQ2Gain"),
    ],
    "kPluginCommonExtra": [
        *voice_name("kPlgCom", "Init Plug "),
        RES(0x0A, 2),
        NRM("kNormalCommonExtra", "kNrmComVoiceMainCategory", "kNrmComQEDDecayTime"),
        RES(0x28, 6),
        NRM("kNormalCommonExtra", "kNrmComKnobA"),
    ],
    "kPluginCommon": [
        P("kPlgComVolume", 1, 0, 127, 100, "Number", NONE),
        RES(0x01),
        P("kPlgComKeyOnAssign", 1, 0, 1, 0, "KeyAssign", NONE),
        P("kPlgComQEDMonoPoly", 1, 0, 1, 1, "MonoPoly", NONE),
        RES(0x04),
        P("kPlgComQEDPitchBendRange", 1, 0, 24, 2, "Number", NONE),
        RES(0x06, 2),
        P("kPlgComQEDPortamentoSw", 1, 0, 1, 0, "OnOff", NONE),
        P("kPlgComQEDPortamentoTime", 1, 0, 127, 64, 8, NONE),
        P("kPlgComInsertionConnectType", 1, 0, 1, 0, "PlgInsConnect", NONE),
        P("kPlgComReverbSend", 1, 0, 127, 40, "Number", NONE),
        P("kPlgComChorusSend", 1, 0, 127, 40, "Number", NONE),
    ],
    "kPluginCommonReverb": [
        NRM("kNormalCommonReverb"),
    ],
    "kPluginCommonChorus": [
        NRM("kNormalCommonChorus"),
    ],
    "kPluginCommonInsA": [
        NRM("kNormalCommonInsA"),
    ],
    "kPluginCommonInsB": [
        NRM("kNormalCommonInsB"),
    ],
    "kPluginCommonController": [
        NRM("kNormalCommonController", last="kNrmComCtrlDepth2"),
    ],
    "kPluginAudition": [
        NRM("kNormalAudition"),
    ],
    "kPluginElement": [
        P("kPlgElmBankMSB", 1, 0, 127, 0, "Number", NONE),
        P("kPlgElmBankLSB", 1, 0, 127, 0, "Number", NONE),
        P("kPlgElmVoiceNumber", 1, 0, 127, 0, "Number", NONE),
        P("kPlgElmNoteShift", 1, 16, 112, 64, 8, SEMI),
        P("kPlgElmVeloSensDepth", 1, 0, 127, 64, "Number", NONE),
        P("kPlgElmVeloSensOffset", 1, 0, 127, 64, "Number", NONE),
        P("kPlgElmLFOSpeed", 1, 0, 127, 0, "Number", NONE),
        P("kPlgElmLFOPitchDepth", 1, 0, 127, 0, "Number", NONE),
        P("kPlgElmLFODelay", 1, 0, 127, 0, "Number", NONE),
        P("kPlgElmMWFilterCtrl", 2, 0, 254, 127, "FilterDepth", NONE),
        P("kPlgElmMWPM", 1, 0, 127, 64, 8, NONE),
        P("kPlgElmMWFM", 1, 0, 127, 64, 8, NONE),
        P("kPlgElmMWAM", 1, 0, 127, 64, 8, NONE),
        P("kPlgElmATPitch", 1, 0, 127, 64, 8, NONE),
        P("kPlgElmATCutoff", 2, 0, 254, 127, "FilterDepth", NONE),
        P("kPlgElmATPM", 1, 0, 127, 64, 8, NONE),
        P("kPlgElmATFM", 1, 0, 127, 64, 8, NONE),
        P("kPlgElmATAM", 1, 0, 127, 64, 8, NONE),
        P("kPlgElmAC1CtrlNo", 1, 0, 127, 0, "Number", NONE),
        P("kPlgElmAC1Cutoff", 2, 0, 254, 127, "FilterDepth", NONE),
        P("kPlgElmAC1PM", 1, 0, 127, 64, 8, NONE),
        P("kPlgElmAC1FM", 1, 0, 127, 64, 8, NONE),
        P("kPlgElmAC1AM", 1, 0, 127, 64, 8, NONE),
        P("kPlgElmPitchEGInitialLevel", 1, 0, 127, 64, 8, NONE),
        P("kPlgElmPitchEGAttackTime", 1, 0, 127, 0, "Number", NONE),
        P("kPlgElmPitchEGReleaseLevel", 1, 0, 127, 64, 8, NONE),
        P("kPlgElmPitchEGReleaseTime", 1, 0, 127, 0, "Number", NONE),
        P("kPlgElmEQLowGain", 1, 52, 76, 64, "GainDb", DB),
        P("kPlgElmEQHighGain", 1, 52, 76, 64, "GainDb", DB),
        P("kPlgElmEQLowFreq", 1, 4, 40, 14, "EqFreq", HZ),
        P("kPlgElmEQHighFreq", 1, 28, 58, 50, "EqFreq", HZ),
        P("kPlgElmHPFCutoffFreq", 1, 0, 127, 0, "Number", NONE),
    ],
    "kPluginNative": [
        P("kPlgNtvPluginBoardType", 3, 0, 7, 0, "PlugInBoard", NONE),
        RES(0x43),
    ],
    "kPluginNativeQH": [
        P("kPlgNtvQHUnisonSw", 1, 0, 1, 0, "Switch", NONE),
        P("kPlgNtvQHArpStepSw", 1, 0, 1, 0, "Switch", NONE),
        P("kPlgNtvQHTempo", 2, 20, 300, 120, "Tempo", NONE),
        P("kPlgNtvQHLFO2Speed", 1, 0, 127, 64, 4, NONE),
        P("kPlgNtvQHSyncPitch", 1, 0, 127, 64, 8, NONE),
        P("kPlgNtvQHFMDepth", 1, 0, 127, 64, 8, NONE),
        P("kPlgNtvQHVCODetune", 1, 0, 127, 64, 8, NONE),
        P("kPlgNtvQHVCO1Edge", 1, 0, 127, 64, 4, NONE),
        P("kPlgNtvQHVCO1PulseWidth", 1, 0, 127, 64, 4, NONE),
        P("kPlgNtvQHVCO1PWMDepth", 1, 0, 127, 64, 8, NONE),
        P("kPlgNtvQHVCO2Edge", 1, 0, 127, 64, 4, NONE),
        P("kPlgNtvQHVCO2PulseWidth", 1, 0, 127, 64, 4, NONE),
        P("kPlgNtvQHVCO2PWMDepth", 1, 0, 127, 64, 8, NONE),
        P("kPlgNtvQHMixerVCO1Level", 1, 0, 127, 100, 4, NONE),
        P("kPlgNtvQHMixerVCO2Level", 1, 0, 127, 100, 4, NONE),
        P("kPlgNtvQHMixerRingMod", 1, 0, 127, 0, 4, NONE),
        P("kPlgNtvQHMixerNoiseLevel", 1, 0, 127, 100, 4, NONE),
        P("kPlgNtvQHMixerFeedbackLevel", 1, 0, 127, 100, 4, NONE),
        P("kPlgNtvQHVCFFilterMod", 1, 0, 127, 64, 8, NONE),
        P("kPlgNtvQHFilterEGDepth", 1, 0, 127, 64, 8, NONE),
        P("kPlgNtvQHFilterEGAttackTime", 1, 0, 127, 0, 4, NONE),
        P("kPlgNtvQHFilterEGDecayTime", 1, 0, 127, 0, 4, NONE),
        P("kPlgNtvQHFilterEGSustainLevel", 1, 0, 127, 100, 4, NONE),
        P("kPlgNtvQHFilterEGReleaseTime", 1, 0, 127, 0, 4, NONE),
        P("kPlgNtvQHVCAAmpModDepth", 1, 0, 127, 64, 8, NONE),
        P("kPlgNtvQHAMPEGAttackTime", 1, 0, 127, 0, 4, NONE),
        P("kPlgNtvQHAMPEGDecayTime", 1, 0, 127, 0, 4, NONE),
        P("kPlgNtvQHAMPEGSustainLevel", 1, 0, 127, 100, 4, NONE),
        P("kPlgNtvQHAMPEGReleaseTIme", 1, 0, 127, 0, 4, NONE),
        P("kPlgNtvQHDistortionDrive", 1, 0, 127, 64, 4, NONE),
        P("kPlgNtvQHAC1Destination", 1, 0, LAST, 0, "AC1Dest", NONE),
        P("kPlgNtvQHAC1Depth", 1, 0, 127, 64, 8, NONE),
        RES(0x21, 31),
    ],
    "kPluginNativeKM": [
        P("kPlgNtvKMGXMode", 1, 0, LAST, 0, "KMMode", NONE),
        P("kPlgNtvKMSustainCurve", 1, 0, LAST, 0, "SustainCurve", NONE),
        P("kPlgNtvKMEQLoFreq", 1, 4, 40, 14, "EqFreq", HZ),
        P("kPlgNtvKMEQLoGain", 1, 52, 76, 64, "GainDb", DB),
        P("kPlgNtvKMEQHiFreq", 1, 28, 58, 50, "EqFreq", HZ),
        P("kPlgNtvKMEQHiGain", 1, 52, 76, 64, "GainDb", DB),
        P("kPlgNtvKMRevSend", 1, 0, 127, 40, 4, NONE),
        RES(0x07),
        P("kPlgNtvKMChoSend", 1, 0, 127, 40, 4, NONE),
        RES(0x09),
        P("kPlgNtvKMInsLFOFreq", 2, 0, 1023, 0, "Value", NONE),
        P("kPlgNtvKMInsLFODepth", 2, 0, 1023, 0, "Value", NONE),
        P("kPlgNtvKMInsFeedbackLevel", 1, 0, 127, 100, 4, NONE),
        P("kPlgNtvKMInsDryWetLevel", 2, 0, 1023, 512, "Value", NONE),
        P("kPlgNtvKMInsOffset", 2, 0, 1023, 0, "Value", NONE),
        P("kPlgNtvKMInsDrive", 2, 0, 1023, 0, "Value", NONE),
        P("kPlgNtvKMInsClipCurve", 2, 0, 1023, 0, "Value", NONE),
        P("kPlgNtvKMInsDelayTime", 2, 0, 1023, 0, "Value", NONE),
        RES(0x19, 39),
    ],
    "kPluginNativeZB": [
        P("kPlgNtvZBNoteSel1", 2, 0, 255, 0, "Value", NONE),
        P("kPlgNtvZBNoteSel1Tune", 1, 16, 112, 64, 8, SEMI),
        P("kPlgNtvZBNoteSel1Level", 1, 0, 127, 100, 4, NONE),
        P("kPlgNtvZBNoteSel1Pan", 1, 1, 127, 64, "Pan", NONE),
        RES(0x05),
        P("kPlgNtvZBNoteSel1Ins", 1, 0, 127, 40, 4, NONE),
        P("kPlgNtvZBNoteSel1Rev", 1, 0, 127, 40, 4, NONE),
        RES(0x08),
        P("kPlgNtvZBNoteSel2", 2, 0, 255, 0, "Value", NONE),
        P("kPlgNtvZBNoteSel2Tune", 1, 16, 112, 64, 8, SEMI),
        P("kPlgNtvZBNoteSel2Level", 1, 0, 127, 100, 4, NONE),
        P("kPlgNtvZBNoteSel2Pan", 1, 1, 127, 64, "Pan", NONE),
        RES(0x0E),
        P("kPlgNtvZBNoteSel2Ins", 1, 0, 127, 40, 4, NONE),
        P("kPlgNtvZBNoteSel2Rev", 1, 0, 127, 40, 4, NONE),
        RES(0x11),
        P("kPlgNtvZBNoteSel3", 2, 0, 255, 0, "Value", NONE),
        P("kPlgNtvZBNoteSel3Tune", 1, 16, 112, 64, 8, SEMI),
        P("kPlgNtvZBNoteSel3Level", 1, 0, 127, 100, 4, NONE),
        P("kPlgNtvZBNoteSel3Pan", 1, 1, 127, 64, "Pan", NONE),
        RES(0x17),
        P("kPlgNtvZBNoteSel3Ins", 1, 0, 127, 40, 4, NONE),
        P("kPlgNtvZBNoteSel3Rev", 1, 0, 127, 40, 4, NONE),
        RES(0x1A),
        P("kPlgNtvZBNoteSel4", 2, 0, 255, 0, "Value", NONE),
        P("kPlgNtvZBNoteSel4Tune", 1, 16, 112, 64, 8, SEMI),
        P("kPlgNtvZBNoteSel4Level", 1, 0, 127, 100, 4, NONE),
        P("kPlgNtvZBNoteSel4Pan", 1, 1, 127, 64, "Pan", NONE),
        RES(0x20),
        P("kPlgNtvZBNoteSel4Ins", 1, 0, 127, 40, 4, NONE),
        P("kPlgNtvZBNoteSel4Rev", 1, 0, 127, 40, 4, NONE),
        RES(0x23),
        P("kPlgNtvZBInsLowEQFreq", 1, 4, 40, 14, "EqFreq", HZ),
        P("kPlgNtvZBInsLowEQGain", 1, 52, 76, 64, "GainDb", DB),
        P("kPlgNtvZBInsHighEQFreq", 1, 28, 58, 50, "EqFreq", HZ),
        P("kPlgNtvZBInsHighEQGain", 1, 52, 76, 64, "GainDb", DB),
        P("kPlgNtvZBInsLFOFreq", 2, 0, 1023, 0, "Value", NONE),
        P("kPlgNtvZBInsLFODepth", 2, 0, 1023, 0, "Value", NONE),
        P("kPlgNtvZBInsDrive", 2, 0, 1023, 0, "Value", NONE),
        P("kPlgNtvZBInsDryWet", 1, 0, 127, 40, 4, NONE),
        RES(0x2F, 17),
    ],
    "kPluginNativeWQ": [
        P("kPlgNtvWQCarrier1", 1, 0, 127, 100, 4, NONE),
        P("kPlgNtvWQCarrier2", 1, 0, 127, 100, 4, NONE),
        P("kPlgNtvWQCarrier3", 1, 0, 127, 100, 4, NONE),
        P("kPlgNtvWQCarrier4", 1, 0, 127, 100, 4, NONE),
        P("kPlgNtvWQCarrier5", 1, 0, 127, 100, 4, NONE),
        P("kPlgNtvWQCarrier6", 1, 0, 127, 100, 4, NONE),
        P("kPlgNtvWQMod1", 1, 0, 127, 0, 4, NONE),
        P("kPlgNtvWQMod2", 1, 0, 127, 0, 4, NONE),
        P("kPlgNtvWQMod3", 1, 0, 127, 0, 4, NONE),
        P("kPlgNtvWQMod4", 1, 0, 127, 0, 4, NONE),
        P("kPlgNtvWQMod5", 1, 0, 127, 0, 4, NONE),
        P("kPlgNtvWQMod6", 1, 0, 127, 0, 4, NONE),
        P("kPlgNtvWQFeedBack", 1, 0, 127, 64, 8, NONE),
        P("kPlgNtvWQPortamentoMode", 1, 0, LAST, 0, "PortaMode", NONE),
        P("kPlgNtvWQPortamentoStep", 1, 0, 12, 1, 4, NONE),
        P("kPlgNtvWQPitchBendStep", 1, 0, 12, 1, 4, NONE),
        P("kPlgNtvWQAC4Controller", 1, 0, 95, 0, 4, NONE),
        P("kPlgNtvWQAC4ParamSelect", 1, 0, LAST, 0, "AC4Param", NONE),
        P("kPlgNtvWQAC4ParamDepth", 1, 0, 127, 64, 8, NONE),
        P("kPlgNtvWQRcvWqSysEx", 1, 0, 1, 0, "Switch", NONE),
        RES(0x14, 44),
    ],
    "kPluginNativeJL": [
        P("kPlgNtvJLNoteSel1", 2, 0, 255, 0, "Value", NONE),
        P("kPlgNtvJLNoteSel1Tune", 1, 16, 112, 64, 8, SEMI),
        P("kPlgNtvJLNoteSel1Level", 1, 0, 127, 100, 4, NONE),
        P("kPlgNtvJLNoteSel1Pan", 1, 1, 127, 64, "Pan", NONE),
        RES(0x05),
        P("kPlgNtvJLNoteSel1Ins", 1, 0, 127, 40, 4, NONE),
        P("kPlgNtvJLNoteSel1Rev", 1, 0, 127, 40, 4, NONE),
        RES(0x08),
        P("kPlgNtvJLNoteSel2", 2, 0, 255, 0, "Value", NONE),
        P("kPlgNtvJLNoteSel2Tune", 1, 16, 112, 64, 8, SEMI),
        P("kPlgNtvJLNoteSel2Level", 1, 0, 127, 100, 4, NONE),
        P("kPlgNtvJLNoteSel2Pan", 1, 1, 127, 64, "Pan", NONE),
        RES(0x0E),
        P("kPlgNtvJLNoteSel2Ins", 1, 0, 127, 40, 4, NONE),
        P("kPlgNtvJLNoteSel2Rev", 1, 0, 127, 40, 4, NONE),
        RES(0x11),
        P("kPlgNtvJLNoteSel3", 2, 0, 255, 0, "Value", NONE),
        P("kPlgNtvJLNoteSel3Tune", 1, 16, 112, 64, 8, SEMI),
        P("kPlgNtvJLNoteSel3Level", 1, 0, 127, 100, 4, NONE),
        P("kPlgNtvJLNoteSel3Pan", 1, 1, 127, 64, "Pan", NONE),
        RES(0x17),
        P("kPlgNtvJLNoteSel3Ins", 1, 0, 127, 40, 4, NONE),
        P("kPlgNtvJLNoteSel3Rev", 1, 0, 127, 40, 4, NONE),
        RES(0x1A),
        P("kPlgNtvJLNoteSel4", 2, 0, 255, 0, "Value", NONE),
        P("kPlgNtvJLNoteSel4Tune", 1, 16, 112, 64, 8, SEMI),
        P("kPlgNtvJLNoteSel4Level", 1, 0, 127, 100, 4, NONE),
        P("kPlgNtvJLNoteSel4Pan", 1, 1, 127, 64, "Pan", NONE),
        RES(0x20),
        P("kPlgNtvJLNoteSel4Ins", 1, 0, 127, 40, 4, NONE),
        P("kPlgNtvJLNoteSel4Rev", 1, 0, 127, 40, 4, NONE),
        RES(0x23),
        P("kPlgNtvJLInsLowEQFreq", 1, 4, 40, 14, "EqFreq", HZ),
        P("kPlgNtvJLInsLowEQGain", 1, 52, 76, 64, "GainDb", DB),
        P("kPlgNtvJLInsHighEQFreq", 1, 28, 58, 50, "EqFreq", HZ),
        P("kPlgNtvJLInsHighEQGain", 1, 52, 76, 64, "GainDb", DB),
        P("kPlgNtvJLInsLFOFreq", 2, 0, 1023, 0, "Value", NONE),
        P("kPlgNtvJLInsLFODepth", 2, 0, 1023, 0, "Value", NONE),
        P("kPlgNtvJLInsDrive", 2, 0, 1023, 0, "Value", NONE),
        P("kPlgNtvJLInsDryWet", 1, 0, 127, 40, 4, NONE),
        RES(0x2F, 17),
    ],
    "kPluginNativeGX": [
        P("kPlgNtvGXMode", 1, 0, LAST, 0, "GXMode", NONE),
        P("kPlgNtvGXSustainCurve", 1, 0, LAST, 0, "SustainCurve", NONE),
        P("kPlgNtvGXEQLoFreq", 1, 4, 40, 14, "EqFreq", HZ),
        P("kPlgNtvGXEQLoGain", 1, 52, 76, 64, "GainDb", DB),
        P("kPlgNtvGXEQHiFreq", 1, 28, 58, 50, "EqFreq", HZ),
        P("kPlgNtvGXEQHiGain", 1, 52, 76, 64, "GainDb", DB),
        P("kPlgNtvGXEL1Level", 1, 0, 127, 100, 4, NONE),
        P("kPlgNtvGXEL2Level", 1, 0, 127, 100, 4, NONE),
        P("kPlgNtvGXEL3Level", 1, 0, 127, 100, 4, NONE),
        P("kPlgNtvGXEL4Level", 1, 0, 127, 100, 4, NONE),
        P("kPlgNtvGXAC1EL1", 1, 0, 1, 0, "Switch", NONE),
        P("kPlgNtvGXAC2EL2", 1, 0, 1, 0, "Switch", NONE),
        P("kPlgNtvGXAC3EL3", 1, 0, 1, 0, "Switch", NONE),
        P("kPlgNtvGXAC4EL4", 1, 0, 1, 0, "Switch", NONE),
        P("kPlgNtvGXRevSend", 1, 0, 127, 40, 4, NONE),
        RES(0x0F),
        P("kPlgNtvGXChoSend", 1, 0, 127, 40, 4, NONE),
        RES(0x11),
        P("kPlgNtvGXInsLFOFreq", 2, 0, 1023, 0, "Value", NONE),
        P("kPlgNtvGXInsLFODepth", 2, 0, 1023, 0, "Value", NONE),
        P("kPlgNtvGXInsFeedback", 1, 0, 127, 64, 8, NONE),
        P("kPlgNtvGXInsDryWet", 2, 0, 1023, 512, "Value", NONE),
        P("kPlgNtvGXInsOffset", 2, 0, 1023, 0, "Value", NONE),
        P("kPlgNtvGXInsDrive", 2, 0, 1023, 0, "Value", NONE),
        P("kPlgNtvGXInsClipCurve", 2, 0, 1023, 0, "Value", NONE),
        P("kPlgNtvGXInsDelayTime", 2, 0, 1023, 0, "Value", NONE),
        RES(0x21, 31),
    ],
    "kPluginNativeYN": [
        P("kPlgNtvYNFilterEQDepth", 1, 0, 127, 64, 8, NONE),
        P("kPlgNtvYNPressureNo", 1, 0, 95, 0, 4, NONE),
        P("kPlgNtvYNPressureDepth", 1, 0, 127, 64, 8, NONE),
        P("kPlgNtvYNEmbouchureNo", 1, 0, 95, 0, 4, NONE),
        P("kPlgNtvYNEmbouchureDepth", 1, 0, 127, 64, 8, NONE),
        P("kPlgNtvYNTonguingNo", 1, 0, 95, 0, 4, NONE),
        P("kPlgNtvYNTonguingDepth", 1, 0, 127, 64, 8, NONE),
        P("kPlgNtvYNScreamNo", 1, 0, 95, 0, 4, NONE),
        P("kPlgNtvYNScreamDepth", 1, 0, 127, 64, 8, NONE),
        P("kPlgNtvYNBreathNoiseNo", 1, 0, 95, 0, 4, NONE),
        P("kPlgNtvYNBreathNoiseDepth", 1, 0, 127, 64, 8, NONE),
        P("kPlgNtvYNGrowlNo", 1, 0, 95, 0, 4, NONE),
        P("kPlgNtvYNGrowlDepth", 1, 0, 127, 64, 8, NONE),
        P("kPlgNtvYNThroatNo", 1, 0, 95, 0, 4, NONE),
        P("kPlgNtvYNThroutDepth", 1, 0, 127, 64, 8, NONE),
        P("kPlgNtvYNHarmonicNo", 1, 0, 95, 0, 4, NONE),
        P("kPlgNtvYNHarmonicDepth", 1, 0, 127, 64, 8, NONE),
        P("kPlgNtvYNDampingNo", 1, 0, 95, 0, 4, NONE),
        P("kPlgNtvYNDampingDepth", 1, 0, 127, 64, 8, NONE),
        P("kPlgNtvYNAbsorptionNo", 1, 0, 95, 0, 4, NONE),
        P("kPlgNtvYNAbsorptionDepth", 1, 0, 127, 64, 8, NONE),
        P("kPlgNtvYNBreathMode", 1, 0, LAST, 0, "BreathMode", NONE),
        RES(0x16, 42),
    ],
}


# Every reader sees the shared rows as the table's own rows.
def _expand_shared_rows():
    element = {r.name: r for table, rows in TABLES.items() if table.startswith("kNormalElement")
               for r in rows if isinstance(r, P)}
    for table, rows in TABLES.items():
        TABLES[table] = [row for r in rows for row in _expanded(r, table, element)]


def _expanded(row, table, element):
    if isinstance(row, ELM):
        return row.rows(element)
    if isinstance(row, NRM):
        return row.rows(next(p for kind, p in SHARING_PREFIXES.items() if table.startswith(kind)))
    return [row]


_expand_shared_rows()

# One part of the multi setup (block 37 0p 00).
MULTI_PART = [
    At(0x00, P("kMltBankMSB", 1, 0, 127, 0, "Number", NONE)),
    At(0x01, P("kMltBankLSB", 1, 0, 127, 0, "Number", NONE)),
    At(0x02, P("kMltProgramNumber", 1, 0, 127, 0, 3, NONE)),
    At(0x03, P("kMltRcvChannel", 1, 0, 15, 0, 22, NONE)),
    At(0x04, P("kMltMonoPoly", 1, 0, 1, 1, "MonoPoly", NONE)),
    At(0x05, P("kMltKeyOnAssign", 1, 0, 1, 0, "KeyAssign", NONE)),
    At(0x06, P("kMltNoteShift", 1, 40, 88, 64, 8, SEMI)),
    At(0x07, P("kMltDetune", 1, 0, 127, 64, 8, CENTS)),
    # Bit 1 (value 2) runs the arpeggiator on this part.
    At(0x08, P("kMltArpSwitch", 1, 0, 2, 0, "PartArpSw", NONE)),
    At(0x09, P("kMltNoteLimitLow", 1, 0, 127, 0, "Note", NONE)),
    At(0x0A, P("kMltNoteLimitHigh", 1, 0, 127, 127, "Note", NONE)),
    At(0x0B, P("kMltVolume", 1, 0, 127, 100, 4, NONE)),
    At(0x0C, P("kMltVeloSensDepth", 1, 0, 127, 64, 4, NONE)),
    At(0x0D, P("kMltVeloSensOffset", 1, 0, 127, 64, 8, NONE)),
    At(0x0E, P("kMltPan", 1, 1, 127, 64, "Pan", NONE)),
    At(0x0F, P("kMltVeloLimitLow", 1, 1, 127, 1, 4, NONE)),
    At(0x10, P("kMltVeloLimitHigh", 1, 1, 127, 127, 4, NONE)),
    RES(0x11),
    At(0x12, P("kMltReverbSend", 1, 0, 127, 40, 4, NONE)),
    At(0x13, P("kMltChorusSend", 1, 0, 127, 0, 4, NONE)),
]

# The four insertion effect slots (36 00 4D ...): a part, or free.
INSERTION_SLOTS = [At(0x4D + n, P(f"kSysInsSlot{n + 1}", 1, 0, LAST, LAST, "Part", NONE)) for n in range(4)]
