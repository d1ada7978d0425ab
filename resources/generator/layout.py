"""The device's blocks built from the declared tables of params.py and the
addresses of the core's symbolic name tables.

A block's bytes are its parameters in declared (address) order, back to back;
a voice record is its layout's blocks back to back. Importable by any writer
that needs the memory map (the description, the simulated device).
"""
import os
import re

import banks
import effects
import params
import values

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
LOOKUP_SOURCE = os.path.join(ROOT, "core", "memapi", "LookupTables.cpp")

SYSEX = 0  # the one message type: 3-byte addresses, system-exclusive

TABLE = re.compile(r"\bvalentry\s+t_(\w+)\s*\[\s*\]\s*=\s*\{(.*?)\}\s*;", re.S)
ROW = re.compile(r'\{\s*"(\w+)"\s*,\s*0x([0-9A-Fa-f]+)\s*,\s*0x([0-9A-Fa-f]+)\s*,\s*\d+\s*\}')
COMMENT = re.compile(r"//[^\n]*|/\*.*?\*/", re.S)


class DeclarationError(Exception):
    pass


def read_name_tables(path=LOOKUP_SOURCE):
    """Table name -> (block address, [(name, low byte)]), whatever the spacing."""
    text = COMMENT.sub("", open(path, encoding="latin-1").read())
    tables = {}
    for m in TABLE.finditer(text):
        rows = ROW.findall(m.group(2))
        if rows:
            tables[m.group(1)] = (int(rows[0][1], 16), [(n, int(low, 16)) for n, _, low in rows])
    return tables


def encode(value, size, asgn):
    """A value as the device's bytes: 7-bit groups for two-byte values."""
    if size == 2 and asgn == 4:
        if not 0 <= value < 1 << 14:
            raise DeclarationError(f"{value} does not fit two 7-bit groups")
        return [value >> 7, value & 0x7F]
    if not 0 <= value < 1 << (8 * size):
        raise DeclarationError(f"{value} does not fit {size} bytes")
    return [(value >> (8 * (size - 1 - i))) & 0xFF for i in range(size)]


class Param:
    """One parameter of a block: its address, bytes and definition."""

    def __init__(self, name, address, size, decl=None):
        self.name, self.address, self.size, self.decl = name, address, size, decl
        self.range = 0
        self.link = -1
        self.asgn = 4 if size == 2 else 0
        self.disp = 0
        self.unit = None
        self.values = (0, 127, 0)
        self.assigned = None  # bytes of each position, for values shown through an assign style

    def bytes(self):
        """Minimum, maximum and initial value as the device's bytes."""
        if self.assigned is not None:
            return [list(self.assigned[v]) for v in self.values]
        return [encode(v, self.size, self.asgn) for v in self.values]


class Block:
    """One block of the edit buffer: its address ranges and parameters in data order."""

    def __init__(self, name):
        self.name, self.ranges, self.params = name, [], []

    @property
    def size(self):
        return sum(p.size for p in self.params)

    def add_range(self, hi, mid, rows):
        """rows: (low byte, name, size, declaration) in address order, tiling the range."""
        index = len(self.ranges)
        lows = [r[0] for r in rows]
        self.ranges.append(((hi, mid, lows[0]), (hi, mid, max(r[0] + r[2] - 1 for r in rows))))
        for low, name, size, decl in rows:
            p = Param(name, (hi, mid, low), size, decl)
            p.range = index
            self.params.append(p)
        return self

    def param(self, name):
        return next(p for p in self.params if p.name == name)


def reserved(row, prefix):
    """The bytes of a RES row, each a parameter of its own."""
    return [(row.low + k, f"{prefix}Reserved{row.low + k:02X}", 1, None) for k in range(row.count)]


def tile(where, rows):
    """Sorts declared rows by address and checks that they cover the range.

    rows: (low, name, size, declaration); a row named "GAP" spans addresses without bytes.
    """
    items = sorted((r for r in rows if r[1] != "GAP"), key=lambda r: r[0])
    gaps = {r[0]: r[2] for r in rows if r[1] == "GAP"}
    for a, b in zip(items, items[1:]):
        end = a[0] + a[2]
        if end + gaps.get(end, 0) != b[0]:
            raise DeclarationError(f"{where}: {a[1]} ends at {end:02X}, next row at {b[0]:02X}")
    return items


class Model:
    """Every block of the device and the three voice layouts."""

    def __init__(self, tables=None):
        self.tables = tables if tables is not None else read_name_tables()
        self.check_declarations()
        self.blocks = []
        self.layouts = {}
        self.native = {}
        self.build()

    def check_declarations(self):
        for table in sorted(set(self.tables) | set(params.TABLES)):
            names = {n for n, _ in self.tables.get(table, (0, []))[1]}
            declared = {r.name for r in params.TABLES.get(table, []) if hasattr(r, "name")}
            if names != declared:
                raise DeclarationError(f"{table}: names without declaration or declarations without name: "
                                       f"{sorted(names ^ declared)}")

    def rows(self, table, prefix):
        """The declared rows of one name table at the table's addresses."""
        lows = dict(self.tables[table][1])
        out = []
        for r in params.TABLES[table]:
            if isinstance(r, params.GAP):
                out.append((r.low, "GAP", r.count, None))
            elif isinstance(r, params.RES):
                out += reserved(r, prefix)
            else:
                out.append((lows[r.name], r.name, 2 if isinstance(r, (params.FX, params.FXTYPE)) else r.size, r))
        return out

    def block(self, name, hi, mid, tables, prefix):
        b = Block(name)
        b.add_range(hi, mid, tile(name, sum((self.rows(t, prefix) for t in tables), [])))
        self.blocks.append(b)
        return b

    def common(self, kind, hi, full):
        """The common blocks of one voice kind, in voice order."""
        out = [self.block(f"{full}CommonExtra", hi, 0x70, [f"{full}CommonExtra"], f"k{kind}Com"),
               self.block(f"{full}Common", hi, 0x00, [f"{full}Common"], f"k{kind}Com")]
        for mid, part, res in ((1, "Reverb", "Rev"), (2, "Chorus", "Cho"), (3, "InsA", "InsA"), (4, "InsB", "InsB")):
            out.append(self.block(f"{full}Common{part}", hi, mid, [f"{full}Common{part}"], f"k{kind}{res}"))
        out.append(self.block(f"{full}CommonController", hi, 5, [f"{full}CommonController"], f"k{kind}ComCtrl"))
        return out

    def build(self):
        normal = self.common("Nrm", 0x40, "kNormal")
        normal.append(self.block("kNormalCommonLFO", 0x40, 6, ["kNormalCommonLFO"], "kNrmComLFO"))
        normal.append(self.block("kNormalAudition", 0x40, 7, ["kNormalAudition"], "kNrmAud"))
        for e in range(4):
            normal.append(self.block(f"kNormalElement{e + 1}", 0x41, e, ["kNormalElement", "kNormalElementAmplitude"],
                                     "kNrmElm"))
            normal.append(self.block(f"kNormalElementPitch{e + 1}", 0x42, e, ["kNormalElementPitch"], "kNrmElm"))
            normal.append(self.block(f"kNormalElementFilter{e + 1}", 0x43, e, ["kNormalElementFilter"], "kNrmElm"))
            normal.append(self.block(f"kNormalElementEQ{e + 1}", 0x44, e, ["kNormalElementEQ", "kNormalElementLFO"],
                                     "kNrmElm"))
        drum = self.common("Drm", 0x46, "kDrum")
        drum.append(self.block("kDrumAudition", 0x46, 6, ["kDrumAudition"], "kDrmAud"))
        for k in range(73):
            # A key's four address ranges make one block of 50 bytes.
            b = Block(f"kDrumKey{k + 1}")
            for hi, tables in ((0x47, ["kDrumKey", "kDrumKeyAmplitude"]), (0x48, ["kDrumKeyPitch"]),
                               (0x49, ["kDrumKeyFilter"]), (0x4A, ["kDrumKeyEQ"])):
                b.add_range(hi, k, tile(b.name, sum((self.rows(t, "kDrmKey") for t in tables), [])))
            self.blocks.append(b)
            drum.append(b)
        plugin = self.common("Plg", 0x4C, "kPlugin")
        plugin.append(self.block("kPluginAudition", 0x4C, 6, ["kPluginAudition"], "kPlgAud"))
        plugin.append(self.block("kPluginElement", 0x4C, 0x10, ["kPluginElement"], "kPlgElm"))
        # The board-dependent bytes: every board's native block overlays these 64.
        slot = Block("kPluginNative").add_range(0x4C, 0x20, reserved(params.RES(0x00, 0x40), "kPlgNtv"))
        self.blocks.append(slot)
        plugin.append(slot)
        plugin.append(self.block("kPluginNativeBoard", 0x4C, 0x20, ["kPluginNative"], "kPlgNtv"))
        self.layouts = {"Normal": normal, "Drum": drum, "Plugin": plugin}
        for part in range(16):
            self.blocks.append(self.fixed(f"kMultiPart{part + 1}", 0x37, part, params.MULTI_PART, "kMlt"))
        self.layouts["Multi"] = self.blocks[-16:]
        self.blocks.append(self.fixed("kSystemInsertionSlots", 0x36, 0, params.INSERTION_SLOTS, "kSys"))
        self.layouts["Multi"].append(self.blocks[-1])
        for code in ("QH", "KM", "ZB", "WQ", "JL", "GX", "YN"):
            b = Block("kPluginNative").add_range(0x4C, 0x20, tile(code, self.rows(f"kPluginNative{code}",
                                                                                  f"kPlgNtv{code}")))
            self.native[code] = b
        self.check_sizes()

    @staticmethod
    def fixed(name, hi, mid, rows, prefix):
        out = []
        for r in rows:
            if isinstance(r, params.RES):
                out += reserved(r, prefix)
            else:
                out.append((r.low, r.row.name, r.row.size, r.row))
        return Block(name).add_range(hi, mid, tile(name, out))

    def check_sizes(self):
        sizes = {k: sum(b.size for b in v) for k, v in self.layouts.items() if k != "Multi"}
        if sizes != {"Normal": 918, "Drum": 3903, "Plugin": 337}:
            raise DeclarationError(f"voice records of {sizes} bytes")
        for b in self.blocks + list(self.native.values()):
            if b.size > 127:
                raise DeclarationError(f"{b.name} holds {b.size} data bytes")
        for code, b in self.native.items():
            if b.size != 64:
                raise DeclarationError(f"native block of {code} holds {b.size} bytes")

    @property
    def blocks_by_name(self):
        return {b.name: b for b in self.blocks}

    def every_block(self):
        return self.blocks + list(self.native.values())


# Assign styles of the main description (100 and up): positions shown by a
# display table, stored as the bytes of their row.
EFFECT_KINDS = ("reverb", "chorus", "insertion")
BOARD_TYPE_STYLE = 100 + len(EFFECT_KINDS)
PART_SLOT_STYLE = BOARD_TYPE_STYLE + 1
# Effect blocks: middle address byte, name part, kind and the type a new voice has.
EFFECT_BLOCKS = ((1, "Rev", "reverb", 0x100), (2, "Cho", "chorus", 0x500), (3, "InsA", "insertion", 0xA00),
                 (4, "InsB", "insertion", 0x900))


def type_bytes(t):
    return (t >> 8, t & 0xFF)


class Definitions:
    """Resolves every parameter's range, default, display and unit from its declaration."""

    def __init__(self, model, displays):
        self.model, self.displays = model, displays

    @staticmethod
    def last(tables, disp):
        return int(tables[disp][1][-1][0], 16)

    def apply(self, p, decl, tables=None):
        tables = tables or self.displays
        lo, hi, ini = (self.last(tables, decl.disp) if v == params.LAST else v for v in (decl.lo, decl.hi, decl.ini))
        p.values, p.disp, p.unit = (lo, hi, ini), decl.disp, decl.unit

    def resolve(self):
        for b in self.model.blocks:
            for p in b.params:
                if isinstance(p.decl, params.P):
                    self.apply(p, p.decl)
        for b in self.model.native.values():
            for p in b.params:
                if p.decl is not None:
                    self.apply(p, p.decl, values.BOARD_TABLES)
        for voice, hi in (("Nrm", 0x40), ("Drm", 0x46), ("Plg", 0x4C)):
            for mid, short, kind, default in EFFECT_BLOCKS:
                block = next(b for b in self.model.blocks if b.ranges[0][0] == (hi, mid, 0))
                self.effect_type(block.param(f"k{voice}{short}Type"), kind, default)
                for i, row in enumerate(effects.parameters(default)):
                    self.apply(block.param(f"k{voice}{short}Param{i + 1}"), row)
        for name, defaults in params.ELEMENT_DEFAULTS.items():
            owners = [b for b in self.model.blocks if any(p.name == name for p in b.params)]
            for b, ini in zip(owners, defaults):
                q = b.param(name)
                q.values = (q.values[0], q.values[1], ini)
        # A board type is a position in the board table, stored as that board's identification,
        # which the reader completes from the boards.
        board = self.model.blocks_by_name["kPluginNativeBoard"].param("kPlgNtvPluginBoardType")
        board.asgn = BOARD_TYPE_STYLE
        board.assigned = {0: (0, 0, 0), board.values[1]: (0x7F, 0x7F, 0x7F)}
        slots = self.model.blocks_by_name["kSystemInsertionSlots"]
        for p in slots.params:
            p.asgn, p.assigned = PART_SLOT_STYLE, {i: (b,) for i, b in enumerate(values.PART_SLOT_BYTES)}

    def effect_type(self, p, kind, default):
        types = effects.kind_types(kind)
        p.asgn = 100 + EFFECT_KINDS.index(kind)
        p.disp = f"{kind.capitalize()}Type"
        p.assigned = {i: type_bytes(t) for i, t in enumerate(types)}
        p.values = (0, len(types) - 1, types.index(default))


def preset_table(bank):
    """The display table that names a preset bank's voices."""
    return f"{bank.short}Names"


def display_tables():
    """The display tables of the main description, effect type and preset names included."""
    type_names = {f"{k.capitalize()}Type": [effects.type_name(t) for t in effects.kind_types(k)] for k in EFFECT_KINDS}
    presets = {preset_table(b): b.preset_names for b in banks.BANKS if b.preset_names}
    return values.display_tables(type_names, presets)


def resolved_model():
    """Every block with its parameters' ranges, defaults and displays: what any writer of the memory map reads."""
    model, displays = Model(), display_tables()
    Definitions(model, displays).resolve()
    return model, displays
