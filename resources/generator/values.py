"""Value texts of the device: the display tables of the main description.

The lists a musician reads come from lists.py; the ones the windows depend on
(categories, filter types, LFO waves, user LFO steps, pan and note texts) are
kept here, in the windows' numbering.
"""
import lists

NOTES = ["C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"]

CATEGORIES = ["No Assign", "Piano", "Chromatic Perc", "Organ", "Guitar", "Bass", "Strings",
              "Brass", "Reed", "Pipe", "Synth Lead", "Synth Pad", "Synth Comp", "Musical FX",
              "Ethnic", "Percussive", "Sound FX"]

# In the radios' numbering; no radio offers 2.
CTRL_SOURCES = ["Pitch Bend", "Mod Wheel", "(none)", "Aftertouch", "Foot Ctrl 2", "Foot Switch",
                "Foot Ctrl 1", "Breath Ctrl", "Assign 1", "Assign 2"]

LFO_WAVES = ["Triangle", "Saw Up", "Square", "Triangle+", "Saw Down", "Square 1/4", "Square 1/3",
             "Square 2/3", "Square 3/4", "Trapezoid", "S/H 1", "S/H 2", "User"]

# In the order of the filter graph's type numbers.
FILTER_TYPES = ["LPF24D", "LPF24A", "LPF18", "LPF18s", "LPF12", "LPF6", "HPF24D", "HPF12", "BPF12D",
                "BPF12s", "BPF6", "BPFw", "BEF12", "BEF6", "Dual LPF", "Dual HPF", "Dual BPF", "Dual BEF",
                "LPF12+HPF12", "LPF12+BPF6", "HPF12+BPF6", "Thru"]

# The bytes an insertion slot stores for each position of the "Part" table.
PART_SLOT_BYTES = list(range(16)) + [0x7F]

# What a unit's value texts must carry; semitones and cents are shown by the
# signed built-in styles and need no table.
UNIT_MARKS = {"dB": "dB", "Hz": "Hz", "ms": "s", "%": "%", "steps": "step"}


def freq_text(i):
    """Frequency step i of 0 ... 60: 20 Hz to 20 kHz, ten steps per decade."""
    hz = 20.0 * (1000.0 ** (i / 60.0))
    return f"{hz / 1000:.1f}kHz" if hz >= 1000 else f"{hz:.0f}Hz"


def seconds(value):
    return f"{value * 1000:.0f}ms" if value < 1 else f"{value:.1f}s"


def release_text(i):
    """Release step i of 0 ... 127: 1 ms to 5 s, evenly on a logarithmic scale."""
    return seconds(0.001 * 5000 ** (i / 127))


def signed(v, unit=""):
    return f"{v:+d}{unit}" if v else f"0{unit}"


def key(value, szprm):
    return f"{value:0{2 * max(szprm, 1)}X}"


def table(texts, szprm=1, first=0):
    return (szprm, [(key(first + i, szprm), t) for i, t in enumerate(texts)])


def balance(left, right):
    """1 ... 127 as a balance between two signals, centred at 64."""
    return table([f"{left}{64 - n}>{right}" if n < 64 else (f"{left}={right}" if n == 64 else f"{left}<{right}{n - 64}")
                  for n in range(1, 128)], first=1)


PAN = ["L%d" % (64 - v) if v < 64 else ("C" if v == 64 else "R%d" % (v - 64)) for v in range(1, 128)]
# Name characters that a description line cannot carry as a text are named.
NAMED_CHARS = {0x20: "(space)", 0x2C: "(comma)", 0x3B: "(semicolon)", 0x5B: "(bracket)", 0x5D: "(close bracket)",
               0x7F: "(del)"}
CHARS = [NAMED_CHARS.get(c, chr(c)) for c in range(0x20, 0x80)]
RATIOS = ["1:1", "1.2:1", "1.5:1", "2:1", "2.5:1", "3:1", "4:1", "5:1", "6:1", "8:1", "10:1", "20:1", "inf:1"]


def display_tables(effect_type_names, preset_names):
    """Ordered display tables: name -> (szPrm, rows of (key, text)).

    effect_type_names: kind -> texts by type position; preset_names: table
    name -> voice names of a preset bank (after every other table but the
    plain numbers and name characters).
    """
    t = {
        "OnOff": table(["Off", "On"]),
        "Pan": table(PAN, first=1),
        "Note": table([f"{NOTES[n % 12]}{n // 12 - 2}" for n in range(128)]),
        "Category": table(CATEGORIES),
        "Wave": table([f"{n + 1:04d}:{name}" for n, name in enumerate(lists.WAVES)], 2),
        "ArpBank": table(["Preset", "User"]),
        "ArpPreset": table([f"{n + 1:03d}:{name}" for n, name in enumerate(lists.ARP_PRESET_TYPES)]),
        "ArpUser": table([f"U{n + 1:03d}:{name}" for n, name in enumerate(lists.ARP_USER_TYPES)]),
        "ArpUnit": table(["50%", "66%", "75%", "100%", "133%", "150%", "200%"]),
        "ArpKeyMode": table(["Sort", "Thru", "Direct", "Sort+Direct"]),
        "ArpVelMode": table(["Original", "Thru"]),
        "Percent200": table([f"{n}%" for n in range(201)], 2),
        "CtrlSource": table(CTRL_SOURCES),
        "CtrlDest": table(lists.CTRL_DESTINATIONS),
        "LFOWave": table(LFO_WAVES),
        "LFOPhase": table(["0deg", "90deg", "120deg", "180deg"]),
        "UserSteps": table([f"{n} steps" for n in (2, 3, 4, 6, 8, 12, 16)]),
        "Slope": table(lists.USER_WAVE_SLOPES),
        "Scale": table(lists.MICRO_TUNING_SCALES),
        "FilterType": table(FILTER_TYPES),
        "FilterDepth": table([signed(n - 127) for n in range(255)], 2),
        "EQType": table(["2 Band", "P.EQ", "Boost6", "Boost12", "Boost18", "Thru"]),
        "EqFreq": table([freq_text(n) for n in range(61)]),
        "EqQ": table([f"Q{n / 10:.1f}" for n in range(121)]),
        "GainDb": table([signed(n - 64, "dB") for n in range(128)]),
        "KeyAssign": table(["Single", "Multi"]),
        "MonoPoly": table(["Mono", "Poly"]),
        "PortaMode": table(["Fingered", "Fulltime"]),
        "InsConnect": table(["Parallel", "Ins A to B", "Ins B to A"]),
        # The plug-in routing picture has two states.
        "PlgInsConnect": table(["Parallel", "Ins A to B"]),
        "InsEffSw": table(["Thru", "Ins A", "Ins B"]),
        "KeyWaveType": table(["Wave", "Voice"]),
        "VeloCurve": table(["Normal", "Soft", "Hard", "Wide", "Fixed"]),
        "DrumOutput": table(lists.DRUM_OUTPUTS),
        "Part": table([f"Part {n + 1}" for n in range(16)] + ["Off"]),
        "PartArpSw": table(["Off", "Off", "On"]),
        "EfTime": table([seconds(0.3 + 0.1 * n) for n in range(70)]),
        "EfDelay": table([seconds(0.005 * n) for n in range(128)]),
        "EfAttack": table([seconds(0.001 * (n + 1)) for n in range(40)]),
        "EfRelease": table([release_text(n) for n in range(128)]),
        "EfHz": table([f"{n * 0.08:.2f}Hz" for n in range(128)]),
        "EfPercent": table([f"{n}%" for n in range(101)]),
        "EfDryWet": balance("D", "W"),
        "EfBalance": balance("E", "R"),
        "EfThreshold": table([f"{n - 60}dB" for n in range(61)]),
        "EfRatio": table(RATIOS),
        "EfInput": table(["L", "R", "L&R"]),
        "EfMonoStereo": table(["Mono", "Stereo"]),
        "EfSampling": table([f"{44100 // (n + 1)}Hz" for n in range(45)]),
        "EfPanDir": table(["L<>R", "L>R", "L<R", "Turn L", "Turn R", "L/R"]),
        "EfAmpType": table(["Clean", "Crunch", "Lead", "Stack"]),
        "EfFilterType": table(["LPF", "HPF", "BPF", "Notch"]),
    }
    for kind, names in effect_type_names.items():
        t[kind] = table(names, 2)
    # Board type positions, in the board table's order (largest file first).
    t["PlugInBoard"] = (3, [])
    t.update({name: table(names) for name, names in preset_names.items()})
    # Added last, so that the numbers of the tables above stay as they were.
    t.update({
        "Number": table([str(n) for n in range(128)]),
        "Number255": table([str(n) for n in range(256)], 2),
        "ArpTempo": table([f"{n}bpm" for n in range(5, 301)], 2, 5),
        "Char": table(CHARS, first=0x20),
    })
    return t


# Display tables of the board descriptions (board styles, 500 and up).
BOARD_TABLES = {
    "Switch": table(["Off", "On"]),
    "Value": table([str(n) for n in range(1024)], 2),
    "Pan": table(PAN, first=1),
    "GainDb": table([signed(n - 64, "dB") for n in range(128)]),
    "EqFreq": table([freq_text(n) for n in range(61)]),
    "Tempo": table([f"{n}bpm" for n in range(20, 301)], 2, 20),
    "KMMode": table(["Tine", "Reed", "Hybrid"]),
    "GXMode": table(["Single", "Dual", "Split"]),
    "SustainCurve": table(["Linear", "Soft", "Hard"]),
    "AC1Dest": table(["Off", "Cutoff", "Resonance", "Pitch", "PWM", "Level"]),
    "PortaMode": table(["Full Time", "Fingered"]),
    "AC4Param": table(["Off", "Mod Index", "Feedback", "Carrier Lvl", "Brightness"]),
    "BreathMode": table(["Breath", "Velocity", "Touch EG"]),
}


def check_unit(name, unit, texts):
    """Fails when a value text of a parameter with a unit lacks it."""
    mark = UNIT_MARKS.get(unit)
    if unit is not None and mark is None:
        raise ValueError(f"{name}: unit {unit} is shown by a signed built-in style, not by a table")
    for text in texts:
        if mark and mark not in text:
            raise ValueError(f"{name}: value text {text!r} lacks {mark}")

