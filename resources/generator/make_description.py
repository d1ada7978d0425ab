#!/usr/bin/env python3
"""Writes the TALVO-VORN description set (main description, plug-in board
descriptions and their voice lists) from the compact tables of this folder.

The block and parameter names and their addresses come from the core's own
symbolic name tables, so the description and the named addresses of the
windows cannot drift apart.

    make_description.py [--check] [output folder]

Without a folder the set is written to ../QNEDITOR/TALVO-VORN; --check writes
nothing and fails when the files there differ from what would be written.
"""
import os
import re
import sys

sys.dont_write_bytecode = True

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import effects  # noqa: E402
import values  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
LOOKUP_SOURCE = os.path.join(ROOT, "core", "memapi", "LookupTables.cpp")
DEFAULT_OUT = os.path.join(ROOT, "resources", "QNEDITOR", "TALVO-VORN")

SYSEX = 0  # the one message type: 3-byte addresses, system-exclusive

# ---------------------------------------------------------------- name tables


def read_name_tables():
    text = open(LOOKUP_SOURCE, encoding="latin-1").read()
    tables = {}
    for m in re.finditer(r"const valentry t_(\w+)\[\] = \{(.*?)\};", text, re.S):
        rows = re.findall(r'\{"(\w+)", 0x([0-9A-F]+), 0x([0-9A-F]+), 1\}', m.group(2))
        tables[m.group(1)] = (int(rows[0][1], 16), [(n, int(low, 16)) for n, _, low in rows])
    return tables


# ---------------------------------------------------------------- parameters

# Parameters that span more bytes than the next name's distance shows.
SIZE_OVERRIDE = {"ARPTempo": 2, "WaveNumber": 2, "AudPhraseNumber": 2, "KeyVoiceNumber": 3,
                 "PluginBoardType": 3, "InsDelayTime": 2, "Param16": 2}
# Two-byte values (two 7-bit groups) where the next name follows two bytes on.
WIDE = re.compile(r"(RevType|ChoType|InsAType|InsBType|Param\d+|VelRate|GTRate|Offset\d|"
                  r"HoldLevel|AttackLevel|Decay\dLevel|ReleaseLevel|CutoffFreq|CutoffVeloSens|"
                  r"Distance|FilterGain|EQ\dFreq|InsLFOFreq|InsLFODepth|InsDryWet(Level)?|"
                  r"InsOffset|InsDrive|InsClipCurve|NoteSel\d|InsFeedback)$")

# Name pattern -> (minimum, maximum, initial value, display); first match wins.
# Displays are display table names or built-in style numbers.
RULES = [
    (r"Reserved", 0, 127, 0, 0),
    (r"VoiceMainCategory", 0, 16, 0, "Category"),
    (r"ARPTypeBank", 0, 1, 0, "ArpBank"),
    (r"ARPType$", 0, 127, 0, "ArpType"),
    (r"ARPUnitMulti", 0, 6, 3, "ArpUnit"),
    (r"ARPKeyMode", 0, 3, 0, "ArpKeyMode"),
    (r"ARPVelMode", 0, 1, 0, "ArpVelMode"),
    (r"ARP(VelRate|GTRate)", 0, 200, 100, "Percent200"),
    (r"ARPTempo", 5, 300, 120, 0),
    (r"VeloLimitLow", 1, 127, 1, 0),
    (r"VeloLimitHigh", 1, 127, 127, 0),
    (r"NoteLimitLow", 0, 127, 0, "Note"),
    (r"NoteLimitHigh", 0, 127, 127, "Note"),
    (r"(CenterNotes?|ScalingBP\d)$", 0, 127, 60, "Note"),
    (r"InsEffSwitch", 0, 2, 0, "InsEffSw"),
    (r"(Sw|Switch|Hold|KeyOnReset|RcvNoteOff|KeyOnSync|TempoSync|RcvWqSysEx)$", 0, 1, 0, "OnOff"),
    (r"(Elm|Key)Assign$", 0, 1, 1, "OnOff"),
    (r"(WaveNumber)$", 0, values.WAVE_COUNT - 1, 0, "Wave"),
    (r"(Com|Elm|Key|Rev|Cho|Mlt)Pan$", 1, 127, 64, "Pan"),
    (r"(AlternatePan|ScalingPan)$", 0, 127, 64, 8),
    (r"Com(EQ\w*Gain)$", 52, 76, 64, "EfDb"),
    (r"(EQ\dGain|EQLowGain|EQHighGain)$", 52, 76, 64, "EfDb"),
    (r"(EQ\dFreq|EQLowFreq|EQHighFreq)$", 4, 40, 14, "EfFreq"),
    (r"EQType$", 0, 5, 0, "EQType"),
    (r"Com(KnobA|KnobB|Assign\d|CutoffFreq|Resonance|AttackTime|ReleaseTime)$", 0, 127, 64, 8),
    (r"PortamentoMode", 0, 1, 0, "PortaMode"),
    (r"ComQED(MonoPoly)$", 0, 1, 1, "MonoPoly"),
    (r"ComQED(PitchBendUpper)$", 16, 88, 66, 8),
    (r"ComQED(PitchBendLower)$", 16, 88, 62, 8),
    (r"ComQED(PitchBendRange)$", 0, 24, 2, 0),
    (r"ComQED", 0, 127, 64, 8),
    (r"(Volume)$", 0, 127, 100, 0),
    (r"(Return)$", 0, 127, 64, 0),
    (r"(ReverbSend|ChorusSend|ChoToRev|SendLevel|RevSend|ChoSend)$", 0, 127, 40, 0),
    (r"InsertionConnectType", 0, 2, 0, "InsConnect"),
    (r"(KeyOnAssign|AssignMode)$", 0, 1, 0, "KeyAssign"),
    (r"MicroTuningScale", 0, 12, 0, 0),
    (r"CtrlSrc\d", 0, len(values.CTRL_SOURCES) - 1, 1, "CtrlSource"),
    (r"(CtrlDest|LFODest)\d", 0, len(values.CTRL_DESTS) - 1, 0, "CtrlDest"),
    (r"CtrlDepth\d", 0, 127, 64, 8),
    (r"ComLFOWave$", 0, len(values.LFO_WAVES) - 1, 0, "LFOWave"),
    (r"LFOWave$", 0, 2, 0, "LFOWave"),
    (r"ComLFOPhase", 0, 3, 0, "LFOPhase"),
    (r"ComLFOSpeed", 0, 63, 32, 0),
    (r"ComLFOTempoSpeed", 0, 19, 8, 0),
    (r"UserWaveTotalStep", 0, 6, 6, "UserSteps"),
    (r"UserWaveSlope", 0, 3, 0, 0),
    (r"UserWaveStepValue", 0, 127, 64, 8),
    (r"(LevelSensVoloCurve|LevelSensVeloCurve|LevelVeloCurve)$", 0, 4, 0, "VeloCurve"),
    (r"ElmLevel$|KeyLevel$", 0, 127, 127, 0),
    (r"VeloSens(Depth|Offset)$", 0, 127, 64, 0),
    (r"(VeloSens|KeyFollowSens|VeloPitchSens|LevelVeloSens|ResoVeloSens|PEGDepth|FEGDepth)$", 0, 127, 64, 8),
    (r"Offset\d$", 1, 255, 128, 9),
    (r"AEG(InitLevel|Decay\dLevel)$", 0, 127, 127, 0),
    (r"PitchEG\w*Level$", 0, 127, 64, 8),
    (r"(HoldLevel|AttackLevel|Decay\dLevel|ReleaseLevel)$", 0, 1023, 512, 24),
    (r"(CoarseTune|NoteShift)$", 16, 112, 64, 8),
    (r"FineTune$", 0, 127, 64, 8),
    (r"FilterType$", 0, len(values.FILTER_TYPES) - 1, 0, "FilterType"),
    # The filter graph draws cutoff, gain and distance over 0..255 and resonance over 0..70.
    (r"(Elm|Key)FilterCutoffFreq$", 0, 255, 255, 0),
    (r"(Elm|Key)FilterResonance$", 0, 70, 0, 0),
    (r"(FilterGain|Distance)$", 0, 255, 128, 9),
    (r"TimeVeloSegment$", 0, 3, 0, 0),
    (r"DrmAudPhraseNumber", 0, 511, 84, 22),
    (r"AudPhraseNumber", 0, 511, 272, 22),
    (r"KeyWaveType$", 0, 1, 0, "KeyWaveType"),
    (r"KeyAlternateGroup$", 0, 127, 0, 0),
]


def value_size(name, low, nxt):
    """Data bytes of a named value whose next name starts at the low byte nxt."""
    size = next((s for suffix, s in SIZE_OVERRIDE.items() if name.endswith(suffix)), None)
    if size is None:
        size = 2 if nxt == low + 2 and WIDE.search(name) else 1
    return size


def encode(value, size, style):
    """Value as the device's bytes: 7-bit groups for two-byte values."""
    if not 0 <= value < 1 << (7 * size):
        raise ValueError(f"{value} does not fit {size} data bytes")
    if size == 1:
        return [value]
    if size == 2 and style == 4:
        return [(value >> 7) & 0x7F, value & 0x7F]
    return [(value >> (8 * (size - 1 - i))) & 0xFF for i in range(size)]


class Param:
    def __init__(self, name, address, size):
        self.name, self.address, self.size = name, address, size
        self.range = 0
        self.link = -1
        self.asgn = 4 if size == 2 else 0
        lo, hi, ini, self.disp = self.rule()
        self.mins, self.maxs, self.inits = (encode(v, size, self.asgn) for v in (lo, hi, ini))

    def rule(self):
        for pattern, lo, hi, ini, disp in RULES:
            if re.search(pattern, self.name):
                return lo, hi, ini, disp
        return (0, 1023, 0, 0) if self.size == 2 else (0, 127, 0, 0)


class Block:
    """One block of the edit buffer: its ranges and parameters in data order."""

    def __init__(self, name):
        self.name, self.ranges, self.params = name, [], []

    @property
    def size(self):
        return sum(p.size for p in self.params)

    def add_range(self, hi, mid, rows, prefix, holes=(), extra=()):
        """rows: (name, low byte) in rising order; short gaps become reserved bytes."""
        wanted = dict(rows)
        by_low = {low: name for name, low in rows}
        for low in extra:
            by_low[low] = f"{prefix}Reserved{low:02X}"
        lows = sorted(by_low)
        params, covered = [], set()
        for i, low in enumerate(lows):
            if low in covered:
                raise ValueError(f"{by_low[low]} overlaps its predecessor")
            name = by_low[low]
            nxt = lows[i + 1] if i + 1 < len(lows) else None
            size = value_size(name, low, nxt) if name in wanted else 1
            params.append((name, low, size))
            covered.update(range(low, low + size))
            if nxt is not None and nxt - (low + size) <= 7:
                for gap in range(low + size, nxt):
                    if gap not in holes:
                        params.append((f"{prefix}Reserved{gap:02X}", gap, 1))
                        covered.add(gap)
        params.sort(key=lambda p: p[1])
        index = len(self.ranges)
        self.ranges.append(((hi, mid, params[0][1]), (hi, mid, max(p[1] + p[2] - 1 for p in params))))
        for name, low, size in params:
            p = Param(name, (hi, mid, low), size)
            p.range = index
            self.params.append(p)
        return self

    def param(self, name):
        return next(p for p in self.params if p.name == name)


# ---------------------------------------------------------------- blocks

def span(lo, hi):
    return range(lo, hi + 1)


class Model:
    def __init__(self):
        self.tables = read_name_tables()
        self.blocks = []
        self.layouts = {}

    def rows(self, *names):
        out = []
        for n in names:
            out += self.tables[n][1]
        return sorted(out, key=lambda r: r[1])

    def block(self, name, hi, mid, tables, prefix, **kw):
        b = Block(name).add_range(hi, mid, self.rows(*tables), prefix, **kw)
        self.blocks.append(b)
        return b

    def common(self, kind, hi, extra_lows, common_extra, name_text):
        """The common blocks of one voice kind, in voice order."""
        ab, full = {"Nrm": ("Normal", "kNormal"), "Drm": ("Drum", "kDrum"),
                    "Plg": ("Plugin", "kPlugin")}[kind]
        out = [self.block(f"{full}CommonExtra", hi, 0x70, [f"{full}CommonExtra"], f"k{kind}Com",
                          extra=common_extra)]
        for ch, ini in zip(name_text, range(10)):
            out[0].param(f"k{kind}ComVoiceName{ini + 1}").inits = [ord(ch)]
        for p in out[0].params[:10]:
            p.mins, p.maxs = [32], [127]
        out.append(self.block(f"{full}Common", hi, 0x00, [f"{full}Common"], f"k{kind}Com",
                              extra=extra_lows))
        for mid, part, res in ((1, "Reverb", "Rev"), (2, "Chorus", "Cho"), (3, "InsA", "InsA"),
                               (4, "InsB", "InsB")):
            out.append(self.block(f"{full}Common{part}", hi, mid, [f"{full}Common{part}"],
                                  f"k{kind}{res}", extra=(0x22,) if part == "InsB" else ()))
        out.append(self.block(f"{full}CommonController", hi, 5, [f"{full}CommonController"],
                              f"k{kind}ComCtrl"))
        return out

    def build(self):
        # Normal voice: 918 bytes.
        normal = self.common("Nrm", 0x40, (0x00,) + tuple(span(0x41, 0x45)), span(0x3B, 0x41), "Init Voice")
        normal.append(self.block("kNormalCommonLFO", 0x40, 6, ["kNormalCommonLFO"], "kNrmComLFO", extra=(0x25,)))
        normal.append(self.block("kNormalAudition", 0x40, 7, ["kNormalAudition"], "kNrmAud", extra=(0x03,)))
        for e in range(4):
            normal.append(self.block(f"kNormalElement{e + 1}", 0x41, e, ["kNormalElement", "kNormalElementAmplitude"],
                                     "kNrmElm", holes=(0x1F,)))
            normal.append(self.block(f"kNormalElementPitch{e + 1}", 0x42, e, ["kNormalElementPitch"], "kNrmElm"))
            normal.append(self.block(f"kNormalElementFilter{e + 1}", 0x43, e, ["kNormalElementFilter"], "kNrmElm"))
            normal.append(self.block(f"kNormalElementEQ{e + 1}", 0x44, e, ["kNormalElementEQ", "kNormalElementLFO"],
                                     "kNrmElm"))
        # Drum voice: 3903 bytes.
        drum = self.common("Drm", 0x46, span(0x43, 0x45), span(0x3A, 0x41), "Init Drum ")
        drum.append(self.block("kDrumAudition", 0x46, 6, ["kDrumAudition"], "kDrmAud", extra=(0x03,)))
        for k in range(73):
            b = Block(f"kDrumKey{k + 1}")
            b.add_range(0x47, k, self.rows("kDrumKey", "kDrumKeyAmplitude"), "kDrmKey", extra=(0x13, 0x14, 0x15))
            b.add_range(0x48, k, self.rows("kDrumKeyPitch"), "kDrmKey")
            b.add_range(0x49, k, self.rows("kDrumKeyFilter"), "kDrmKey", extra=(0x00,))
            b.add_range(0x4A, k, self.rows("kDrumKeyEQ"), "kDrmKey")
            # The voice a key plays: bank MSB, bank LSB and number, one value.
            voice = b.param("kDrmKeyVoiceNumber")
            voice.mins, voice.maxs, voice.inits = [0, 0, 0], [0x7F, 0x7F, 0x7F], [0x3F, 0, 0]
            self.blocks.append(b)
            drum.append(b)
        # Plug-in voice: 337 bytes.
        plugin = self.common("Plg", 0x4C, (), span(0x3B, 0x41), "Init Plug ")
        plugin.append(self.block("kPluginAudition", 0x4C, 6, ["kPluginAudition"], "kPlgAud", extra=(0x03,)))
        plugin.append(self.block("kPluginElement", 0x4C, 0x10, ["kPluginElement"], "kPlgElm"))
        plugin.append(self.native_block([], "kPlgNtv"))
        board = self.block("kPluginNativeBoard", 0x4C, 0x20, ["kPluginNative"], "kPlgNtv", extra=(0x43,))
        plugin.append(board)
        self.board_type = board.param("kPlgNtvPluginBoardType")
        self.layouts = {"Normal": normal, "Drum": drum, "Plugin": plugin}
        # Multi setup: one block per part; the insertion effect slots.
        part_rows = [("kMltBankMSB", 0), ("kMltBankLSB", 1), ("kMltProgramNumber", 2), ("kMltRcvChannel", 3),
                     ("kMltMonoPoly", 4), ("kMltKeyOnAssign", 5), ("kMltNoteShift", 6), ("kMltDetune", 7),
                     ("kMltNoteLimitLow", 9), ("kMltNoteLimitHigh", 0x0A), ("kMltVolume", 0x0B),
                     ("kMltVeloSensDepth", 0x0C), ("kMltVeloSensOffset", 0x0D), ("kMltPan", 0x0E),
                     ("kMltVeloLimitLow", 0x0F), ("kMltVeloLimitHigh", 0x10), ("kMltReverbSend", 0x12),
                     ("kMltChorusSend", 0x13)]
        for part in range(16):
            b = Block(f"kMultiPart{part + 1}").add_range(0x37, part, part_rows, "kMlt")
            b.param("kMltRcvChannel").inits = [part]
            b.param("kMltRcvChannel").maxs = [15]
            self.blocks.append(b)
        slots = Block("kSystemInsertionSlots").add_range(
            0x36, 0, [(f"kSysInsSlot{n + 1}", 0x4D + n) for n in range(4)], "kSys")
        for p in slots.params:
            p.inits, p.maxs = [0x7F], [0x7F]
        self.blocks.append(slots)
        self.check_layouts()

    def native_block(self, rows, prefix):
        """The board-dependent parameters; every board's native block has this shape."""
        b = Block("kPluginNative")
        covered = set()
        for i, (name, low) in enumerate(rows):
            nxt = rows[i + 1][1] if i + 1 < len(rows) else None
            covered.update(range(low, low + value_size(name, low, nxt)))
        b.add_range(0x4C, 0x20, rows, prefix, extra=[x for x in span(0, 0x3F) if x not in covered])
        if b.size != 64 or len(b.params) > 64:
            raise ValueError(f"native block of {prefix} holds {b.size} bytes")
        if rows == []:
            self.blocks.append(b)
        return b

    def check_layouts(self):
        sizes = {k: sum(b.size for b in v) for k, v in self.layouts.items()}
        assert sizes == {"Normal": 918, "Drum": 3903, "Plugin": 337}, sizes
        assert all(b.size <= 127 for b in self.blocks)


# ---------------------------------------------------------------- writing

class Ini:
    def __init__(self):
        self.lines = []

    def section(self, section_name, **keys):
        self.lines.append(f"[{section_name}]")
        for k, v in keys.items():
            self.key(k, v)
        return self

    def key(self, k, v):
        self.lines.append(f"{k}={v}")
        return self

    def rows(self, rows):
        for i, r in enumerate(rows):
            self.key(str(i), r)
        return self

    def list_section(self, name, sections):
        self.section(name, size=len(sections))
        return self.rows(sections)

    def blank(self):
        self.lines.append("")

    def text(self):
        return "".join(line + "\r\n" for line in self.lines).encode("latin-1")


def hexs(b):
    return "".join(f"{x:02X}" for x in b)


def write_blocks(ini, blocks, list_name="block_list"):
    ini.list_section(list_name, [b.name for b in blocks]).blank()
    for b in blocks:
        ini.section(b.name, MemSize=b.size, midi=SYSEX, adrsInfoSize=len(b.ranges))
        for i, (start, end) in enumerate(b.ranges):
            ini.key(f"info{i}", f"{hexs(start)},{hexs(end)},000000,000000,{b.size}")
        ini.key("Name", b.name).key("BlkPrmSize", len(b.params)).key("size", b.size)
        row, offset = 0, 0
        for p in b.params:
            for k in range(p.size):
                ini.key(str(row), f"{hexs(p.address)},{p.range},{offset},{p.size},{p.mins[k]:02X},"
                                  f"{p.maxs[k]:02X},{p.inits[k]:02X},{p.asgn},{p.disp},{p.link},{p.name}")
                row += 1
                offset += 1
        ini.blank()


class Description:
    BOARDS = [("QH", "XQR715-QH Analog", 1), ("KM", "XQR715-KM Electric Piano", 2),
              ("ZB", "XQR715-ZB Drums", 3), ("WQ", "XQR715-WQ FM", 4),
              ("JL", "XQR715-JL Percussion", 5), ("GX", "XQR715-GX Organ", 6),
              ("YN", "XQR715-YN Wind", 7)]
    BOARD_MSB, BOARD_PRODUCT = 0x4C, 0x07
    VOICE_MSB = 64

    def __init__(self):
        self.model = Model()
        self.model.build()
        self.effect_kinds = {k: effects.kind_types(k) for k in ("reverb", "chorus", "insertion")}
        names = {f"{k.capitalize()}Type": [effects.type_name(t, effects.TYPES) for t in types]
                 for k, types in self.effect_kinds.items()}
        self.display = values.display_tables(names)
        self.display_index = {name: 100 + i for i, name in enumerate(self.display)}
        self.assign = [("ReverbTypeList", 2, self.effect_kinds["reverb"]),
                       ("ChorusTypeList", 2, self.effect_kinds["chorus"]),
                       ("InsertionTypeList", 2, self.effect_kinds["insertion"])]
        self.bind_effects()
        self.resolve_displays(self.model.blocks)
        self.board_type_styles()

    # effect types are list positions (file assign styles) with link tables
    def bind_effects(self):
        kinds = [("Rev", "reverb", 0x100), ("Cho", "chorus", 0x500), ("InsA", "insertion", 0xA00),
                 ("InsB", "insertion", 0x900)]
        self.links, self.targets = [], []
        self.maps = {k: i for i, k in enumerate(("reverb", "chorus", "insertion"))}
        all_types = effects.TYPES
        self.data_tables = {t: i for i, t in enumerate(all_types)}
        for voice, hi, prefix in (("Nrm", 0x40, "kNormalCommon"), ("Drm", 0x46, "kDrumCommon"),
                                  ("Plg", 0x4C, "kPluginCommon")):
            for mid, (short, kind, default) in enumerate(kinds, start=1):
                block = next(b for b in self.model.blocks if b.ranges[0][0] == (hi, mid, 0))
                tparam = block.param(f"k{voice}{short}Type")
                types = self.effect_kinds[kind]
                tparam.asgn = 100 + ["reverb", "chorus", "insertion"].index(kind)
                tparam.disp = f"{kind.capitalize()}Type"
                tparam.mins, tparam.maxs = [0, 0], [types[-1] >> 8, types[-1] & 0xFF]
                tparam.inits = [default >> 8, default & 0xFF]
                tparam.link = len(self.links)
                self.links.append((len(self.targets), self.maps[kind]))
                self.targets.append([(hi, mid, 2 + 2 * i) for i in range(16)])
                for i, (name, lo, up, ini, disp) in enumerate(effects.template(default)):
                    p = block.param(f"k{voice}{short}Param{i + 1}")
                    p.mins, p.maxs, p.inits = (encode(v, 2, 4) for v in (lo, up, ini))
                    p.disp = disp

    def style(self, disp):
        return disp if isinstance(disp, int) else self.display_index[disp]

    def resolve_displays(self, blocks):
        for b in blocks:
            for p in b.params:
                p.disp = self.style(p.disp)

    def board_type_styles(self):
        p = self.model.board_type
        p.asgn, p.disp = 0, self.display_index["PlugInBoardName"]
        p.mins, p.maxs, p.inits = [0, 0, 0], [0x7F, 0x7F, 0x7F], [0, 0, 0]

    # ------------------------------------------------------------ main file
    def main(self):
        ini = Ini()
        m = self.model
        ini.lines.append("; TALVO-VORN device description")
        ini.section("common_info", edit_mode=1, part_mode=0, voice_mode=0).blank()
        ini.section("voice_name_info", terminator=32).blank()
        ini.list_section("midi_format", ["0,1,2,3"]).blank()
        templates = [("ParameterChange", 0, "4,F07D104B", 2, -1, 4, "-1,0"),
                     ("ParameterRequest", 0, "4,F07D304B", 2, -1, 4, "-1,0"),
                     ("BulkRequest", 0, "4,F07D204B", 2, -1, 4, "-1,0"),
                     ("BulkDump", 0, "6,F07D004B0000", 2, 4, 6, "4,0")]
        ini.list_section("midi_format_list", [t[0] for t in templates]).blank()
        for name, kind, fmt, dev, count, adrs, checksum in templates:
            ini.section(name, midi_type=kind, midi_format=fmt, device_num_pos=dev, byte_count_pos=count,
                        adrs_pos=adrs, checksum=checksum, header=0, adrsLen=3, modify_flag=0).blank()
        write_blocks(ini, m.blocks)
        ini.section("solo_mute_info", solo_mode=1, mute_mode=1, midi_format=SYSEX, size=16)
        ini.rows([f"37{p:02X}0B" for p in range(16)]).blank()
        self.write_links(ini)
        self.write_styles(ini)
        self.write_voice_memory(ini)
        self.write_library(ini)
        return ini.text()

    def write_links(self, ini):
        ini.section("InitLinkList", size=len(self.links)).rows([f"{t},{m}" for t, m in self.links]).blank()
        names = [f"EffectTargets{i}" for i in range(len(self.targets))]
        ini.list_section("Init adrs", names).blank()
        for name, targets in zip(names, self.targets):
            ini.section(name, size=len(targets)).rows([f"{SYSEX},{hexs(a)},000000" for a in targets]).blank()
        names = [f"EffectType{t:03X}" for t in effects.TYPES]
        ini.list_section("Init data", names).blank()
        for name, t in zip(names, effects.TYPES):
            ini.section(name, prmSize="16,1", size=32)
            rows = []
            for pname, lo, up, ini_v, disp in effects.template(t):
                lo, up, iv = (encode(v, 2, 4) for v in (lo, up, ini_v))
                style = self.style(disp)
                rows.append(f"02,{lo[0]:02X},{up[0]:02X},{iv[0]:02X},4,{style},{pname}")
                rows.append(f"0,{lo[1]:02X},{up[1]:02X},{iv[1]:02X}")
            ini.rows(rows).blank()
        kinds = ("reverb", "chorus", "insertion")
        names = [f"{k.capitalize()}TypeMap" for k in kinds]
        ini.list_section("InitDataMapList", names).blank()
        for name, kind in zip(names, kinds):
            types = self.effect_kinds[kind]
            ini.section(name, size=len(types)).rows([f"{t >> 8:02X}{t & 0xFF:02X},{self.data_tables[t]}"
                                                    for t in types]).blank()

    def write_styles(self, ini):
        names = list(self.display)
        ini.list_section("DispStyleList", names).blank()
        for name in names:
            szprm, rows = self.display[name]
            ini.section(name, szPrm=szprm, size=len(rows)).rows([f"{k},{t}" for k, t in rows]).blank()
        ranges = [(0, len(types) - 1, i) for i, (_, _, types) in enumerate(self.assign)]
        ranges.append((0, len(self.BOARDS), len(self.assign)))
        ini.section("AssignStyleList", size=len(ranges)).rows([f"{a},{b},{c}" for a, b, c in ranges]).blank()
        ini.list_section("AssignStyleDataList", [n for n, _, _ in self.assign] + ["PlugInBoardType"]).blank()
        for name, size, types in self.assign:
            ini.section(name, prmSize=size, size=len(types)).rows([f"{t >> 8:02X}{t & 0xFF:02X}" for t in types])
            ini.blank()
        # The board identifications are completed from the boards' own descriptions.
        ini.section("PlugInBoardType", prmSize=3, size=1).rows(["000000"]).blank()

    def categories(self):
        return [("NormalUser1", "Normal User 1", "Normal", 128, 0, 0x40),
                ("NormalUser2", "Normal User 2", "Normal", 128, 0, 0x40),
                ("DrumUser", "Drum User", "Drum", 32, 1, 0x46),
                ("PluginUser1", "Plugin User 1", "Plugin", 64, 2, 0x4C),
                ("PluginUser2", "Plugin User 2", "Plugin", 64, 2, 0x4C)]

    def layout_rows(self, layout):
        return [f"{SYSEX},{hexs(b.ranges[0][0])}" for b in self.model.layouts[layout]]

    def write_voice_memory(self, ini):
        layouts = ["Normal", "Drum", "Plugin"]
        ini.list_section("bank_block_adrs_list", [f"{n}VoiceBlocks" for n in layouts]).blank()
        for n in layouts:
            rows = self.layout_rows(n)
            ini.section(f"{n}VoiceBlocks", size=len(rows)).rows(rows).blank()
        ini.list_section("LibHdrTplList", [f"{n}Header" for n in layouts]).blank()
        for n, hi in zip(layouts, (0x40, 0x46, 0x4C)):
            ini.section(f"{n}Header", size=2).rows([
                f"1,3,{SYSEX},{hi:02X}7000,000000,10,0,Name",
                f"0,3,{SYSEX},{hi:02X}700C,000000,1,{self.display_index['Category']},Category"]).blank()
        cats = self.categories()
        ini.list_section("voice_memory_category", [c[0] for c in cats]).blank()
        for sec, name, layout, count, template, hi in cats:
            rows = self.layout_rows(layout)
            ini.section(sec, current=0, name=name, voice_name_adrs=f"{SYSEX},{hi:02X}7000,10,0",
                        voice_cate_adrs=f"{SYSEX},{hi:02X}700C,1,0", voice_num=count, template=template,
                        edit=1, size=len(rows)).rows(rows).blank()
        ini.section("voice_memory_template", size=0).blank()

    def write_library(self, ini):
        cats = self.categories()
        header = "B3915 DIZ V1.00"
        record = {"Normal": 918, "Drum": 3903, "Plugin": 337}
        directory, voices, d, v = [], [], 0, 0
        for i, (_, _, layout, count, template, _) in enumerate(cats):
            directory.append(f"{i},{count},{d}")
            voices.append(f"{i},{count},{v},{record[layout]},{template}")
            d += 13 * count
            v += record[layout] * count
        ini.section("libraryfile_Com", file_extension="vxr", file_filter_w="TALVO-VORN Library (*.vxr)",
                    file_filter_r="TALVO-VORN Library (*.vxr *.kbx)", fileSize=409088).blank()
        ini.section("libraryfile_Header", mem_offset=0, mem_size=64, header=header).blank()
        ini.section("libraryfile_VoiceHeader", mem_offset=64, mem_size=64, header=header).blank()
        ini.section("libraryfile_Directory", mem_offset=128, mem_size=d, directorySize=13,
                    size=len(directory)).rows(directory).blank()
        ini.section("library_Voice_Data", mem_offset=5632, mem_size=v, size=len(voices)).rows(voices).blank()
        assert 128 + d <= 5632 and 5632 + v <= 409088

    # ------------------------------------------------------------ boards
    def board(self, code, name, lsb):
        table = f"kPluginNative{code}"
        block = self.model.native_block(self.model.tables[table][1], f"kPlgNtv{code}")
        for p in block.params:
            if p.disp == "OnOff":
                p.disp = 500
        self.resolve_displays([block])
        ini = Ini()
        ini.lines.append(f"; {name}")
        ini.section("PlugInBorad", Name=name, MSB=self.BOARD_MSB, LSB=lsb, ProductNo=self.BOARD_PRODUCT,
                    VoiceFile=f"{code}Voices.lst").blank()
        write_blocks(ini, [block])
        ini.list_section("DispStyleList", [f"{code}Switch"]).blank()
        ini.section(f"{code}Switch", szPrm=1, size=2).rows(["00,Off", "01,On"]).blank()
        ini.section("AssignStyleList", size=0).blank()
        ini.section("AssignStyleDataList", size=0).blank()
        return ini.text()

    def voice_list(self, code, name):
        family = name.split(" ", 1)[1]
        ini = Ini()
        ini.section("diz_list", size=2).rows([f"{self.VOICE_MSB},{code}Preset", f"{self.VOICE_MSB},{code}User"]).blank()
        for bank, lsb in (("Preset", 0), ("User", 1)):
            ini.section(f"{code}{bank}", type=2, size=128)
            ini.rows([f"{n},{lsb},{code} {family} {bank[0]}{n + 1:03d}" for n in range(128)]).blank()
        return ini.text()

    def files(self):
        out = {"TALVO-VORN.tpm": self.main()}
        for code, name, lsb in self.BOARDS:
            out[f"PlugIn/{code}.tpm"] = self.board(code, name, lsb)
            out[f"PlugIn/{code}Voices.lst"] = self.voice_list(code, name)
        return out


def main(argv):
    check = "--check" in argv
    args = [a for a in argv if a != "--check"]
    folder = args[0] if args else DEFAULT_OUT
    files = Description().files()
    differ = []
    for rel, data in sorted(files.items()):
        path = os.path.join(folder, rel)
        if check:
            old = open(path, "rb").read() if os.path.exists(path) else None
            if old != data:
                differ.append(rel)
            continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
    if check and differ:
        print("description files differ from the generator's output:", ", ".join(differ))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
