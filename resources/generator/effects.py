"""Effect types of the device and the sixteen parameters each type shows."""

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

# Family name by the type's first two hexadecimal digits; variants are numbered.
FAMILY = {
    0x00: "No Effect", 0x10: "Hall", 0x11: "Room", 0x12: "Stage", 0x13: "Plate",
    0x14: "Space", 0x20: "Delay LCR", 0x21: "Delay LR", 0x22: "Echo", 0x23: "Cross Delay",
    0x24: "Tempo Delay", 0x25: "Tempo Echo", 0x26: "Tempo Cross", 0x30: "Early Ref",
    0x31: "Gate Reverb", 0x32: "Reverse Gate", 0x40: "Karaoke", 0x50: "Chorus",
    0x51: "Ensemble", 0x52: "Stereo Chorus", 0x53: "Tempo Chorus", 0x60: "Celeste",
    0x61: "Spatial", 0x62: "Doubler", 0x65: "Mod Delay", 0x66: "Tempo Mod", 0x70: "Flanger",
    0x72: "Jet Flanger", 0x75: "Tempo Flanger", 0x76: "Dyn Flanger", 0x80: "Symphonic",
    0x81: "Rotary Speaker", 0x85: "Tremolo", 0x86: "Auto Pan", 0x87: "Tempo Pan",
    0x90: "Phaser", 0x91: "Tempo Phaser", 0x92: "Dyn Phaser", 0x93: "Stereo Phaser",
    0x94: "Ring Mod", 0xA0: "Distortion", 0xA2: "Overdrive", 0xA4: "Amp Sim", 0xA5: "Stack",
    0xB0: "Comp Dist", 0xC0: "Compressor", 0xC1: "Limiter", 0xC2: "Noise Gate",
    0xC3: "Multi Band", 0xC4: "Parametric EQ", 0xD0: "Auto Wah", 0xD1: "Touch Wah",
    0xD2: "Pedal Wah", 0xD3: "Filter Mod", 0xD5: "Dyn Filter", 0xE0: "Pitch Change",
    0xE1: "Harmonic Enh", 0xE2: "Talk Mod", 0xE3: "Vocoder Sim", 0xE4: "Voice Cancel",
    0xE5: "Dual Pitch", 0xF0: "Lo-Fi", 0xF1: "Isolator", 0xF2: "Slicer", 0xF3: "Noisy",
    0xF4: "Digital Turntable", 0xF5: "Bit Crush", 0xF7: "Wah Dist",
}

# (name, minimum, maximum, initial value, display key); the keys name the
# display tables of the generator or, as numbers, built-in styles.
P = lambda n, lo, hi, ini, disp=0: (n, lo, hi, ini, disp)
UNUSED = P("---", 0, 0, 0, -1)  # display style 0xFFFF: the windows hide the parameter

TEMPLATES = {
    "none": [UNUSED] * 16,
    "reverb": [P("Reverb Time", 0, 69, 25, "EfTime"), P("Diffusion", 0, 10, 10),
               P("Initial Delay", 0, 63, 8, "EfMs"), P("HPF Cutoff", 0, 52, 0, "EfFreq"),
               P("LPF Cutoff", 34, 60, 60, "EfFreq"), P("Width", 0, 37, 20),
               P("Height", 0, 73, 30), P("Depth", 0, 104, 40), P("Wall Vary", 0, 30, 10),
               P("Dry/Wet", 1, 127, 64, "EfDryWet"), P("Rev Delay", 0, 63, 4, "EfMs"),
               P("Density", 0, 4, 3), P("Er/Rev Balance", 1, 127, 64, "EfDryWet"),
               P("High Damp", 1, 10, 8), P("Feedback Level", 1, 127, 64, 8), UNUSED],
    "delay": [P("Lch Delay", 1, 3550, 1000, 6), P("Rch Delay", 1, 3550, 1200, 6),
              P("Cch Delay", 1, 3550, 800, 6), P("Feedback Delay", 1, 3550, 1500, 6),
              P("Feedback Level", 1, 127, 80, 8), P("Cch Level", 0, 127, 100),
              P("High Damp", 1, 10, 8), P("Low EQ Freq", 4, 40, 14, "EfFreq"),
              P("Low EQ Gain", 52, 76, 64, "EfDb"), P("Dry/Wet", 1, 127, 64, "EfDryWet"),
              P("High EQ Freq", 28, 58, 50, "EfFreq"), P("High EQ Gain", 52, 76, 64, "EfDb"),
              P("Input Select", 0, 2, 2, "EfInput"), P("Tempo Sync", 0, 1, 0, "OnOff"),
              P("Note Length", 0, 19, 8), UNUSED],
    "modulation": [P("LFO Frequency", 0, 127, 20, "EfHz"), P("LFO PM Depth", 0, 127, 50),
                   P("Feedback Level", 1, 127, 64, 8), P("Delay Offset", 0, 127, 10, "EfMs"),
                   UNUSED, P("Low EQ Freq", 4, 40, 14, "EfFreq"), P("Low EQ Gain", 52, 76, 64, "EfDb"),
                   P("High EQ Freq", 28, 58, 50, "EfFreq"), P("High EQ Gain", 52, 76, 64, "EfDb"),
                   P("Dry/Wet", 1, 127, 64, "EfDryWet"), P("EQ Freq", 14, 54, 34, "EfFreq"),
                   P("EQ Gain", 52, 76, 64, "EfDb"), P("EQ Width", 10, 120, 50),
                   P("LFO Phase Diff", 4, 124, 64, 8), P("Mono/Stereo", 0, 1, 1, "EfMonoStereo"),
                   P("Tempo Sync", 0, 1, 0, "OnOff")],
    "panner": [P("LFO Frequency", 0, 127, 30, "EfHz"), P("AM Depth", 0, 127, 60),
               P("PM Depth", 0, 127, 0), P("L/R Depth", 0, 127, 100),
               P("F/R Depth", 0, 127, 0), P("Pan Direction", 0, 5, 0),
               P("Low EQ Freq", 4, 40, 14, "EfFreq"), P("Low EQ Gain", 52, 76, 64, "EfDb"),
               P("High EQ Freq", 28, 58, 50, "EfFreq"), P("High EQ Gain", 52, 76, 64, "EfDb"),
               P("Dry/Wet", 1, 127, 127, "EfDryWet"), P("Phase", 0, 127, 64, 8),
               P("Wave", 0, 2, 0, "LFOWave"), P("Tempo Sync", 0, 1, 0, "OnOff"),
               P("Note Length", 0, 19, 8), UNUSED],
    "drive": [P("Drive", 0, 100, 40, "EfPercent"), P("Low EQ Freq", 4, 40, 14, "EfFreq"),
              P("Low EQ Gain", 52, 76, 64, "EfDb"), P("LPF Cutoff", 34, 60, 60, "EfFreq"),
              P("Output Level", 0, 100, 80, "EfPercent"), P("Mid EQ Freq", 14, 54, 34, "EfFreq"),
              P("Mid EQ Gain", 52, 76, 64, "EfDb"), P("Mid EQ Width", 10, 120, 50),
              P("Edge", 0, 127, 40), P("Dry/Wet", 1, 127, 127, "EfDryWet"),
              P("Amp Type", 0, 3, 0), P("Presence", 0, 20, 10), P("Bass", 0, 20, 10),
              P("Middle", 0, 20, 10), P("Treble", 0, 20, 10), P("Noise Gate", 0, 20, 0)],
    "dynamics": [P("Attack", 0, 19, 5, "EfMs"), P("Release", 0, 15, 8, "EfMs"),
                 P("Threshold", 79, 121, 100, 8), P("Ratio", 0, 7, 3),
                 P("Output Level", 0, 100, 80, "EfPercent"), P("Knee", 0, 5, 2),
                 P("Side Chain", 0, 1, 0, "OnOff"), P("Low Gain", 52, 76, 64, "EfDb"),
                 P("Mid Gain", 52, 76, 64, "EfDb"), P("High Gain", 52, 76, 64, "EfDb"),
                 P("Low Freq", 4, 40, 14, "EfFreq"), P("High Freq", 28, 58, 50, "EfFreq"),
                 P("Low Q", 10, 120, 50), P("High Q", 10, 120, 50),
                 P("Dry/Wet", 1, 127, 127, "EfDryWet"), UNUSED],
    "filter": [P("Cutoff Offset", 0, 127, 64), P("Resonance", 0, 20, 10),
               P("Sensitivity", 0, 10, 5), P("LFO Frequency", 0, 127, 30, "EfHz"),
               P("LFO Depth", 0, 127, 60), P("Filter Type", 0, 3, 0, "FilterType"),
               P("Low EQ Freq", 4, 40, 14, "EfFreq"), P("Low EQ Gain", 52, 76, 64, "EfDb"),
               P("High EQ Freq", 28, 58, 50, "EfFreq"), P("High EQ Gain", 52, 76, 64, "EfDb"),
               P("Dry/Wet", 1, 127, 127, "EfDryWet"), P("Drive", 0, 100, 0, "EfPercent"),
               P("Output Level", 0, 100, 80, "EfPercent"), P("Pedal", 0, 127, 64),
               P("Tempo Sync", 0, 1, 0, "OnOff"), P("Note Length", 0, 19, 8)],
    "pitch": [P("Pitch", 40, 88, 64, 8), P("Initial Delay", 0, 127, 0, "EfMs"),
              P("Fine 1", 14, 114, 64, 8), P("Fine 2", 14, 114, 64, 8),
              P("Feedback Level", 1, 127, 64, 8), P("Pan 1", 1, 127, 64, "Pan"),
              P("Output Level 1", 0, 127, 100), P("Pan 2", 1, 127, 64, "Pan"),
              P("Output Level 2", 0, 127, 100), P("Dry/Wet", 1, 127, 64, "EfDryWet"),
              P("HPF Cutoff", 0, 52, 0, "EfFreq"), P("Mix Level", 0, 127, 64),
              P("Formant", 0, 127, 64, 8), P("Emphasis", 0, 127, 64),
              P("Low EQ Gain", 52, 76, 64, "EfDb"), P("High EQ Gain", 52, 76, 64, "EfDb")],
    "lofi": [P("Sampling Freq", 0, 44, 10, "EfSampling"), P("Word Length", 1, 16, 8),
             P("Output Gain", 0, 18, 6), P("LPF Cutoff", 34, 60, 60, "EfFreq"),
             P("Filter Type", 0, 3, 0, "FilterType"), P("LPF Resonance", 10, 120, 10),
             P("Bit Assign", 0, 6, 0), P("Emphasis", 0, 1, 0, "OnOff"),
             P("Noise Level", 0, 127, 0), P("Dry/Wet", 1, 127, 127, "EfDryWet"),
             P("Speed", 0, 127, 64), P("Slice Pattern", 0, 15, 0),
             P("Attack", 0, 127, 10), P("Release", 0, 127, 40),
             P("Tempo Sync", 0, 1, 0, "OnOff"), P("Note Length", 0, 19, 8)],
}

FAMILY_TEMPLATE = {0x0: "none", 0x1: "reverb", 0x2: "delay", 0x3: "reverb", 0x4: "delay",
                   0x5: "modulation", 0x6: "modulation", 0x7: "modulation", 0x8: "panner",
                   0x9: "modulation", 0xA: "drive", 0xB: "drive", 0xC: "dynamics",
                   0xD: "filter", 0xE: "pitch", 0xF: "lofi"}


def type_name(number, numbered):
    family = FAMILY.get(number >> 4, FAMILY.get((number >> 8) << 4, "Effect"))
    if number == 0:
        return family
    same = sorted(t for t in numbered if FAMILY.get(t >> 4) == FAMILY.get(number >> 4))
    return f"{family} {same.index(number) + 1}" if len(same) > 1 else family


def template(number):
    return TEMPLATES[FAMILY_TEMPLATE[number >> 8]]


def kind_types(kind):
    """Types offered by reverb, chorus and the insertion slots."""
    if kind == "reverb":
        return sorted(t for t in TYPES if t >> 8 in (0x0, 0x1))
    if kind == "chorus":
        return sorted(t for t in TYPES if t >> 8 in (0x0, 0x2, 0x5, 0x6, 0x7))
    return sorted(TYPES)
