"""Value texts of the device: the display tables of the main description."""

NOTES = ["C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"]

CATEGORIES = ["No Assign", "Piano", "Chromatic Perc", "Organ", "Guitar", "Bass", "Strings",
              "Brass", "Reed", "Pipe", "Synth Lead", "Synth Pad", "Synth Comp", "Musical FX",
              "Ethnic", "Percussive", "Sound FX"]

WAVE_FAMILIES = ["Piano", "E.Piano", "Clavi", "Mallet", "Organ", "Acoustic Gtr", "Electric Gtr",
                 "Bass", "Strings", "Brass", "Reed", "Flute", "Choir", "Synth", "Drum", "Noise"]
# Converted drum keys of the older editor play wave 764, so the list runs past it.
WAVE_COUNT = 1024

ARP_FAMILIES = ["Up", "Down", "UpDown", "Random", "Chord", "Bass Line", "Guitar Strum", "Groove"]

CTRL_SOURCES = (["Pitch Bend", "Mod Wheel", "Breath", "Foot", "Aftertouch", "Foot Switch",
                 "Ribbon", "Knob A", "Knob B"] + [f"CC {n}" for n in range(1, 96)])

CTRL_DESTS = (["Off", "Volume", "Pan", "Cutoff"]
              + [f"Ins A Param {n}" for n in range(1, 17)]
              + [f"Ins B Param {n}" for n in range(1, 17)]
              + ["Resonance", "Reverb Send", "Chorus Send", "Pitch", "Element Level",
                 "Element Pan", "Element Pitch", "Filter EG Depth", "HPF Cutoff", "Attack Time",
                 "Decay Time", "Release Time", "Amp LFO Depth", "Pitch LFO Depth",
                 "Filter LFO Depth", "LFO Speed", "LFO Phase", "LFO Delay", "Arp Tempo",
                 "Arp Gate Time", "Arp Velocity", "Portamento Time", "EQ Low Gain",
                 "EQ Low Mid Gain", "EQ High Mid Gain", "EQ High Gain", "Element 1 Level",
                 "Element 2 Level", "Element 3 Level", "Element 4 Level", "Insertion Level",
                 "Ins A Dry/Wet", "Ins B Dry/Wet"])

LFO_WAVES = ["Triangle", "Saw Up", "Square", "Triangle+", "Saw Down", "Square 1/4", "Square 1/3",
             "Square 2/3", "Square 3/4", "Trapezoid", "S/H 1", "S/H 2", "User"]

# In the order of the filter graph's type numbers.
FILTER_TYPES = ["LPF24D", "LPF24A", "LPF18", "LPF18s", "LPF12", "LPF6", "HPF24D", "HPF12", "BPF12D",
                "BPF12s", "BPF6", "BPFw", "BEF12", "BEF6", "Dual LPF", "Dual HPF", "Dual BPF", "Dual BEF",
                "LPF12+HPF12", "LPF12+BPF6", "HPF12+BPF6", "Thru"]


def freq_text(i):
    hz = 20.0 * (1000.0 ** (i / 60.0))
    return f"{hz / 1000:.1f}kHz" if hz >= 1000 else f"{hz:.0f}Hz"


def key(value, szprm):
    return f"{value:0{2 * max(szprm, 1)}X}"


def table(texts, szprm=1, first=0):
    return (szprm, [(key(first + i, szprm), t) for i, t in enumerate(texts)])


def display_tables(effect_type_names):
    """Ordered display tables: name -> (szPrm, rows of (key, text))."""
    pan = ["L%d" % (64 - v) if v < 64 else ("C" if v == 64 else "R%d" % (v - 64)) for v in range(1, 128)]
    t = {
        "OnOff": table(["Off", "On"]),
        "Pan": table(pan, first=1),
        "Note": table([f"{NOTES[n % 12]}{n // 12 - 2}" for n in range(128)]),
        "Category": table(CATEGORIES),
        "Wave": table([f"{n + 1:04d}:{WAVE_FAMILIES[n // 64]} {n % 64 + 1}" for n in range(WAVE_COUNT)], 2),
        "ArpBank": table(["Preset", "User"]),
        "ArpType": table([f"{n + 1:03d}:{ARP_FAMILIES[n // 16]} {n % 16 + 1}" for n in range(128)]),
        "ArpUnit": table(["50%", "66%", "75%", "100%", "133%", "150%", "200%"]),
        "ArpKeyMode": table(["Sort", "Thru", "Direct", "Sort+Direct"]),
        "ArpVelMode": table(["Original", "Thru"]),
        "Percent200": table([f"{n}%" for n in range(201)]),
        "CtrlSource": table(CTRL_SOURCES),
        "CtrlDest": table(CTRL_DESTS),
        "LFOWave": table(LFO_WAVES),
        "LFOPhase": table(["0deg", "90deg", "120deg", "180deg"]),
        "UserSteps": table([f"{n} steps" for n in (2, 3, 4, 6, 8, 12, 16)]),
        "FilterType": table(FILTER_TYPES),
        "EQType": table(["2 Band", "P.EQ", "Boost6", "Boost12", "Boost18", "Thru"]),
        "KeyAssign": table(["Single", "Multi"]),
        "MonoPoly": table(["Mono", "Poly"]),
        "PortaMode": table(["Fingered", "Fulltime"]),
        "InsConnect": table(["Parallel", "Ins A to B", "Ins B to A"]),
        "InsEffSw": table(["Thru", "Ins A", "Ins B"]),
        "KeyWaveType": table(["Wave", "Voice"]),
        "VeloCurve": table(["Normal", "Soft", "Hard", "Wide", "Fixed"]),
        "Part": table([f"Part {n + 1}" for n in range(16)]),
        "EfTime": table([f"{0.3 + 0.1 * n:.1f}s" for n in range(70)]),
        "EfMs": table([f"{n * 5}ms" for n in range(128)]),
        "EfHz": table([f"{n * 0.08:.2f}Hz" for n in range(128)]),
        "EfFreq": table([freq_text(n) for n in range(61)]),
        "EfDb": table([f"{n - 64:+d}dB" if n != 64 else "0dB" for n in range(128)]),
        "EfPercent": table([f"{n}%" for n in range(101)]),
        "EfDryWet": table([f"D{64 - n}>W" if n < 64 else ("D=W" if n == 64 else f"D<W{n - 64}")
                           for n in range(1, 128)], first=1),
        "EfInput": table(["L", "R", "L&R"]),
        "EfMonoStereo": table(["Mono", "Stereo"]),
        "EfSampling": table([f"{44100 // (n + 1)}Hz" for n in range(45)]),
    }
    for kind, names in effect_type_names.items():
        t[kind] = table(names)
    # The board names are completed from the boards' own descriptions.
    t["PlugInBoardName"] = (3, [("000000", "----------")])
    return t
