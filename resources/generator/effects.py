"""Effect types of the device and the sixteen parameters each family shows.

Every family (the type number's first two hexadecimal digits) names its
parameter set; a set declares sixteen rows of
    E(name, minimum, maximum, default, display, unit)
with the display a display table of values.py, a built-in style number or
HIDDEN for a parameter the type leaves unused.
"""
import lists
from params import CENTS, DB, HIDDEN, HZ, MS, NONE, PCT, SEMI

# Type numbers are the two type bytes, first << 8 | second.
TYPES = [
    0x000, 0x100, 0x101, 0x110, 0x111, 0x112, 0x120, 0x121, 0x130, 0x140, 0x141, 0x142, 0x143,
    0x102, 0x113, 0x131, 0x108, 0x109, 0x118, 0x119, 0x138, 0x200, 0x210, 0x218, 0x220, 0x230,
    0x240, 0x248, 0x250, 0x258, 0x260, 0x300, 0x301, 0x310, 0x320, 0x400, 0x401, 0x402, 0x500,
    0x501, 0x502, 0x508, 0x509, 0x510, 0x511, 0x512, 0x518, 0x520, 0x530, 0x600, 0x601, 0x608,
    0x610, 0x620, 0x621, 0x622, 0x650, 0x660, 0x700, 0x708, 0x720, 0x721, 0x722, 0x750, 0x760,
    0x800, 0x810, 0x811, 0x850, 0x851, 0x852, 0x853, 0x860, 0x861, 0x862, 0x863, 0x870, 0x871,
    0x872, 0x900, 0x901, 0x910, 0x920, 0x930, 0x931, 0x940, 0x941, 0xA00, 0xA08, 0xA20, 0xA40,
    0xA41, 0xA50, 0xA51, 0xB00, 0xB01, 0xC00, 0xC01, 0xC02, 0xC20, 0xC10, 0xC11, 0xC12, 0xC18,
    0xC30, 0xC40, 0xC41, 0xD00, 0xD10, 0xD20, 0xD30, 0xD50, 0xE00, 0xE10, 0xE20, 0xE30, 0xE40,
    0xE50, 0xF00, 0xF01, 0xF10, 0xF18, 0xF20, 0xF30, 0xF40, 0xF50, 0xF70, 0xF71, 0xF78,
]


class E:
    def __init__(self, name, lo, hi, ini, disp="Number", unit=NONE):
        self.name, self.lo, self.hi, self.ini, self.disp, self.unit = name, lo, hi, ini, disp, unit


UNUSED = E("---", 0, 0, 0, HIDDEN)
DRY_WET = E("Dry/Wet", 1, 127, 64, "EfDryWet")
LOW_FREQ = E("Low EQ Freq", 4, 40, 14, "EqFreq", HZ)
LOW_GAIN = E("Low EQ Gain", 52, 76, 64, "GainDb", DB)
HIGH_FREQ = E("High EQ Freq", 28, 58, 50, "EqFreq", HZ)
HIGH_GAIN = E("High EQ Gain", 52, 76, 64, "GainDb", DB)
TEMPO_SYNC = E("Tempo Sync", 0, 1, 0, "OnOff")
NOTE_LENGTH = E("Note Length", 0, 19, 8)
LFO_FREQ = E("LFO Frequency", 0, 127, 20, "EfHz", HZ)
OUTPUT = E("Output Level", 0, 100, 80, "EfPercent", PCT)

SETS = {
    "none": [UNUSED] * 16,
    "reverb": [E("Reverb Time", 0, 69, 25, "EfTime", MS), E("Diffusion", 0, 10, 10),
               E("Initial Delay", 0, 63, 8, "EfDelay", MS), E("HPF Cutoff", 0, 52, 0, "EqFreq", HZ),
               E("LPF Cutoff", 34, 60, 60, "EqFreq", HZ), E("Width", 0, 37, 20), E("Height", 0, 73, 30),
               E("Depth", 0, 104, 40), E("Wall Vary", 0, 30, 10), DRY_WET,
               E("Rev Delay", 0, 63, 4, "EfDelay", MS), E("Density", 0, 4, 3),
               E("Er/Rev Balance", 1, 127, 64, "EfBalance"), E("High Damp", 1, 10, 8),
               E("Feedback Level", 1, 127, 64, 8), UNUSED],
    "early": [E("Room Size", 0, 44, 20), E("Liveness", 0, 10, 5), E("Initial Delay", 0, 63, 8, "EfDelay", MS),
              E("HPF Cutoff", 0, 52, 0, "EqFreq", HZ), E("LPF Cutoff", 34, 60, 60, "EqFreq", HZ),
              E("Diffusion", 0, 10, 10), E("Density", 0, 3, 2), E("Feedback Level", 1, 127, 64, 8),
              E("High Damp", 1, 10, 8), DRY_WET, E("Er/Rev Balance", 1, 127, 64, "EfBalance"),
              E("Gate Time", 0, 69, 10, "EfTime", MS), UNUSED, UNUSED, UNUSED, UNUSED],
    "delay": [E("Lch Delay", 1, 3550, 1000, 6, MS), E("Rch Delay", 1, 3550, 1200, 6, MS),
              E("Cch Delay", 1, 3550, 800, 6, MS), E("Feedback Delay", 1, 3550, 1500, 6, MS),
              E("Feedback Level", 1, 127, 80, 8), E("Cch Level", 0, 127, 100), E("High Damp", 1, 10, 8),
              LOW_FREQ, LOW_GAIN, DRY_WET, HIGH_FREQ, HIGH_GAIN, E("Input Select", 0, 2, 2, "EfInput"),
              TEMPO_SYNC, NOTE_LENGTH, UNUSED],
    "modulation": [LFO_FREQ, E("LFO PM Depth", 0, 127, 50), E("Feedback Level", 1, 127, 64, 8),
                   E("Delay Offset", 0, 127, 10, "EfDelay", MS), E("LFO AM Depth", 0, 127, 0), LOW_FREQ, LOW_GAIN,
                   HIGH_FREQ, HIGH_GAIN, DRY_WET, E("Mid EQ Freq", 14, 54, 34, "EqFreq", HZ),
                   E("Mid EQ Gain", 52, 76, 64, "GainDb", DB), E("Mid EQ Width", 10, 120, 50, "EqQ"),
                   E("LFO Phase Diff", 4, 124, 64, 8), E("Mono/Stereo", 0, 1, 1, "EfMonoStereo"), TEMPO_SYNC],
    "rotary": [E("Slow Speed", 0, 127, 20, "EfHz", HZ), E("Fast Speed", 0, 127, 80, "EfHz", HZ),
               E("Drive", 0, 100, 20, "EfPercent", PCT), E("Rotor Balance", 1, 127, 64, 8),
               E("Horn Depth", 0, 127, 60), E("Drum Depth", 0, 127, 40), E("Speed Up Time", 0, 127, 40),
               E("Slow Down Time", 0, 127, 60), E("Mic Angle", 0, 127, 64), LOW_GAIN, HIGH_GAIN, DRY_WET,
               E("Fast", 0, 1, 0, "OnOff"), E("Mono/Stereo", 0, 1, 1, "EfMonoStereo"), UNUSED, UNUSED],
    "panner": [LFO_FREQ, E("AM Depth", 0, 127, 60), E("PM Depth", 0, 127, 0), E("L/R Depth", 0, 127, 100),
               E("F/R Depth", 0, 127, 0), E("Pan Direction", 0, 5, 0, "EfPanDir"), LOW_FREQ, LOW_GAIN,
               HIGH_FREQ, HIGH_GAIN, E("Dry/Wet", 1, 127, 127, "EfDryWet"), E("Phase", 0, 127, 64, 8),
               E("Wave", 0, 2, 0, "LFOWave"), TEMPO_SYNC, NOTE_LENGTH, UNUSED],
    "drive": [E("Drive", 0, 100, 40, "EfPercent", PCT), LOW_FREQ, LOW_GAIN,
              E("LPF Cutoff", 34, 60, 60, "EqFreq", HZ), OUTPUT, E("Mid EQ Freq", 14, 54, 34, "EqFreq", HZ),
              E("Mid EQ Gain", 52, 76, 64, "GainDb", DB), E("Mid EQ Width", 10, 120, 50, "EqQ"),
              E("Edge", 0, 127, 40), E("Dry/Wet", 1, 127, 127, "EfDryWet"), E("Amp Type", 0, 3, 0, "EfAmpType"),
              E("Presence", 0, 20, 10), E("Bass", 0, 20, 10), E("Middle", 0, 20, 10), E("Treble", 0, 20, 10),
              E("Noise Gate", 0, 20, 0)],
    "dynamics": [E("Attack", 0, 39, 5, "EfAttack", MS), E("Release", 0, 127, 70, "EfRelease", MS),
                 E("Threshold", 0, 60, 40, "EfThreshold", DB), E("Ratio", 0, 12, 6, "EfRatio"), OUTPUT,
                 E("Knee", 0, 5, 2), E("Side Chain", 0, 1, 0, "OnOff"), LOW_GAIN,
                 E("Mid Gain", 52, 76, 64, "GainDb", DB), HIGH_GAIN, LOW_FREQ, HIGH_FREQ,
                 E("Makeup Gain", 64, 88, 64, "GainDb", DB), E("Lookahead", 0, 1, 0, "OnOff"),
                 E("Dry/Wet", 1, 127, 127, "EfDryWet"), UNUSED],
    "gate": [E("Attack", 0, 39, 1, "EfAttack", MS), E("Release", 0, 127, 50, "EfRelease", MS),
             E("Threshold", 0, 60, 20, "EfThreshold", DB), E("Range", 0, 60, 0, "EfThreshold", DB),
             E("Hold", 0, 127, 20, "EfDelay", MS), OUTPUT, E("Side Chain", 0, 1, 0, "OnOff"),
             UNUSED, UNUSED, UNUSED, UNUSED, UNUSED, UNUSED, UNUSED, UNUSED, UNUSED],
    "eq": [E("Low Freq", 4, 40, 14, "EqFreq", HZ), E("Low Gain", 52, 76, 64, "GainDb", DB),
           E("Low Q", 1, 120, 7, "EqQ"), E("Mid Freq", 14, 54, 34, "EqFreq", HZ),
           E("Mid Gain", 52, 76, 64, "GainDb", DB), E("Mid Q", 1, 120, 10, "EqQ"),
           E("High Freq", 28, 58, 50, "EqFreq", HZ), E("High Gain", 52, 76, 64, "GainDb", DB),
           E("High Q", 1, 120, 7, "EqQ"), E("Low Shelf", 0, 1, 1, "OnOff"), E("High Shelf", 0, 1, 1, "OnOff"),
           E("Output Gain", 52, 76, 64, "GainDb", DB), UNUSED, UNUSED, UNUSED, UNUSED],
    "filter": [E("Cutoff Offset", 0, 127, 64), E("Resonance", 0, 20, 10), E("Sensitivity", 0, 10, 5), LFO_FREQ,
               E("LFO Depth", 0, 127, 60), E("Filter Type", 0, 3, 0, "EfFilterType"), LOW_FREQ, LOW_GAIN,
               HIGH_FREQ, HIGH_GAIN, E("Dry/Wet", 1, 127, 127, "EfDryWet"), E("Drive", 0, 100, 0, "EfPercent", PCT),
               OUTPUT, E("Pedal", 0, 127, 64), TEMPO_SYNC, NOTE_LENGTH],
    "pitch": [E("Pitch", 40, 88, 64, 8, SEMI), E("Initial Delay", 0, 127, 0, "EfDelay", MS),
              E("Fine 1", 14, 114, 64, 8, CENTS), E("Fine 2", 14, 114, 64, 8, CENTS),
              E("Feedback Level", 1, 127, 64, 8), E("Pan 1", 1, 127, 64, "Pan"), E("Output Level 1", 0, 127, 100),
              E("Pan 2", 1, 127, 64, "Pan"), E("Output Level 2", 0, 127, 100), DRY_WET,
              E("HPF Cutoff", 0, 52, 0, "EqFreq", HZ), E("Mix Level", 0, 127, 64), E("Formant", 0, 127, 64, 8),
              E("Emphasis", 0, 127, 64), LOW_GAIN, HIGH_GAIN],
    "lofi": [E("Sampling Freq", 0, 44, 10, "EfSampling", HZ), E("Word Length", 1, 16, 8),
             E("Output Gain", 0, 18, 6), E("LPF Cutoff", 34, 60, 60, "EqFreq", HZ),
             E("Filter Type", 0, 3, 0, "EfFilterType"), E("LPF Resonance", 10, 120, 10, "EqQ"),
             E("Bit Assign", 0, 6, 0), E("Emphasis", 0, 1, 0, "OnOff"), E("Noise Level", 0, 127, 0),
             E("Dry/Wet", 1, 127, 127, "EfDryWet"), E("Speed", 0, 127, 64), E("Slice Pattern", 0, 15, 0),
             E("Attack", 0, 39, 10, "EfAttack", MS), E("Release", 0, 127, 60, "EfRelease", MS), TEMPO_SYNC,
             NOTE_LENGTH],
}

# The parameter set of each family, by the type number's first two digits.
FAMILY_SET = {
    0x00: "none",
    **{f: "reverb" for f in (0x10, 0x11, 0x12, 0x13, 0x14)},
    **{f: "delay" for f in (0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x40)},
    **{f: "early" for f in (0x30, 0x31, 0x32)},
    **{f: "modulation" for f in (0x50, 0x51, 0x52, 0x53, 0x60, 0x61, 0x62, 0x65, 0x66, 0x70, 0x72, 0x75, 0x76,
                                 0x80, 0x90, 0x91, 0x92, 0x93, 0x94)},
    0x81: "rotary",
    **{f: "panner" for f in (0x85, 0x86, 0x87)},
    **{f: "drive" for f in (0xA0, 0xA2, 0xA4, 0xA5, 0xB0, 0xF7)},
    **{f: "dynamics" for f in (0xC0, 0xC1, 0xC3)},
    0xC2: "gate",
    0xC4: "eq",
    **{f: "filter" for f in (0xD0, 0xD1, 0xD2, 0xD3, 0xD5, 0xE2, 0xE3, 0xE4, 0xF1)},
    **{f: "pitch" for f in (0xE0, 0xE1, 0xE5)},
    **{f: "lofi" for f in (0xF0, 0xF2, 0xF3, 0xF4, 0xF5)},
}


def family(number):
    return number >> 4


def type_name(number):
    """The family name, numbered when the family has several types."""
    name = lists.EFFECT_FAMILIES[family(number)]
    same = sorted(t for t in TYPES if family(t) == family(number))
    return f"{name} {same.index(number) + 1}" if len(same) > 1 else name


def parameters(number):
    return SETS[FAMILY_SET[family(number)]]


def kind_types(kind):
    """Types offered by reverb, chorus and the insertion slots."""
    if kind == "reverb":
        return sorted(t for t in TYPES if t >> 8 in (0x0, 0x1))
    if kind == "chorus":
        return sorted(t for t in TYPES if t >> 8 in (0x0, 0x2, 0x5, 0x6, 0x7))
    return sorted(TYPES)
