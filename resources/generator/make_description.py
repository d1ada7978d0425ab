#!/usr/bin/env python3
"""Writes the TALVO-VORN description set (main description, parts.ini, plug-in
board descriptions and their voice lists) from the declared tables of this
folder (params.py, effects.py, banks.py, values.py, lists.py).

    make_description.py [--check] [output folder]

Without a folder the set is written to ../QNEDITOR/TALVO-VORN; --check writes
nothing and fails when the files there differ from what would be written.
The simulated device's memory map goes to device/TALVO-VORN.devmap two
folders above the set's folder (../device/ here).
Either way the declarations are checked first (see README.md).
"""
import os
import sys

sys.dont_write_bytecode = True

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import banks  # noqa: E402
import device_map  # noqa: E402
import effects  # noqa: E402
import layout  # noqa: E402
import lists  # noqa: E402
from names import shown as shown_name  # noqa: E402
import params  # noqa: E402
import values  # noqa: E402
from layout import SYSEX, DeclarationError  # noqa: E402

DEFAULT_OUT = os.path.join(layout.ROOT, "resources", "QNEDITOR", "TALVO-VORN")
BOARD_MSB, BOARD_PRODUCT = 0x4C, 0x07
BOARD_VOICE_MSB = 64
# Relative to the set's folder: the map is no file of the description set.
DEVICE_MAP = os.path.join(os.pardir, os.pardir, "device", "TALVO-VORN.devmap")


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

    def rows(self, rows, first=0):
        for i, r in enumerate(rows):
            self.key(str(first + i), r)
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


def adrs(hi, mid, low):
    return hexs((hi, mid, low))


class Link:
    """A link source's targets and, per source value, the targets' new definitions."""

    def __init__(self, targets, mask, tables):
        self.targets, self.mask, self.tables = targets, mask, tables  # tables: key -> [item]


class Description:
    def __init__(self):
        self.model, self.display = layout.resolved_model()
        self.effect_kinds = {k: effects.kind_types(k) for k in layout.EFFECT_KINDS}
        self.display_index = {name: 100 + i for i, name in enumerate(self.display)}
        self.links = self.make_links()
        self.check_definitions()

    # ------------------------------------------------------------ checks
    def texts(self, disp, lo, hi, tables=None):
        szprm, rows = (tables or self.display)[disp]
        found = dict(rows)
        return [found.get(values.key(v, szprm)) for v in range(lo, hi + 1)]

    def check_param(self, where, size, lo, hi, ini, disp, unit, tables=None):
        if not lo <= ini <= hi:
            raise DeclarationError(f"{where}: default {ini} outside {lo} ... {hi}")
        # Effect parameters always take their two-byte slots (size None).
        if size == 1 and hi > 127 or size == 2 and hi <= 127:
            raise DeclarationError(f"{where}: a maximum of {hi} does not take {size} bytes")
        if isinstance(disp, str):
            texts = self.texts(disp, lo, hi, tables)
            if None in texts:
                raise DeclarationError(f"{where}: {disp} has no text for {lo + texts.index(None)}")
            values.check_unit(where, unit, texts)
        elif unit not in (None, "semitones", "cents", "ms"):
            raise DeclarationError(f"{where}: a {unit} value needs a display table that shows it")

    def check_definitions(self):
        for b in self.model.blocks:
            for p in b.params:
                if p.decl is not None and p.assigned is None and p.size < 3:
                    size = None if isinstance(p.decl, params.FX) else p.size
                    self.check_param(p.name, size, *p.values, p.disp, p.unit)
        for t in effects.TYPES:
            for i, e in enumerate(effects.parameters(t)):
                if e.disp != params.HIDDEN:
                    self.check_param(f"effect {t:03X} parameter {i + 1}", None, e.lo, e.hi, e.ini,
                                     e.disp, e.unit)
        for block in self.model.native.values():
            for p in block.params:
                if p.decl is not None:
                    self.check_param(p.name, p.size, *p.values, p.disp, p.unit, values.BOARD_TABLES)
        used = {p.disp for b in self.model.blocks for p in b.params if isinstance(p.disp, str)}
        used |= {item[4] for link in self.links for items in link.tables.values() for item in items}
        used |= {layout.preset_table(b) for b in banks.BANKS if b.preset_names}
        unused = [name for name in self.display if name not in used]
        if unused:
            raise DeclarationError(f"display tables that nothing shows: {unused}")
        styles = {p.asgn for b in self.model.blocks for p in b.params}
        if not set(range(100, layout.PART_SLOT_STYLE + 1)) <= styles:
            raise DeclarationError("an assign style that no parameter uses")
        self.check_names([*self.model.blocks, *self.model.native.values()])

    @staticmethod
    def check_names(blocks):
        """No two parameters of one block read alike; the rows of one value and the reserved rows may."""
        for b in blocks:
            first = {}
            for p in b.params:
                name = shown_name(p.name)
                if name != "Reserved" and first.setdefault(name, p.name) != p.name:
                    raise DeclarationError(f"{b.name}: {first[name]} and {p.name} are both shown as \"{name}\"")

    # ------------------------------------------------------------ links
    def make_links(self):
        """Effect types, EQ types and arpeggio banks, in link number order."""
        links = []
        for voice, hi in (("Nrm", 0x40), ("Drm", 0x46), ("Plg", 0x4C)):
            for mid, short, kind, _ in layout.EFFECT_BLOCKS:
                block = next(b for b in self.model.blocks if b.ranges[0][0] == (hi, mid, 0))
                self.source(block.param(f"k{voice}{short}Type"), links, Link(
                    [(hi, mid, 2 + 2 * i) for i in range(16)], (0, 0, 0),
                    {hexs(layout.type_bytes(t)): [self.effect_item(e) for e in effects.parameters(t)]
                     for t in self.effect_kinds[kind]}))
        for kind, source in (("Nrm", "kNrmElmEQType"), ("Drm", "kDrmKeyEQType")):
            # One link serves every element (key): the mask carries its middle address byte.
            for p in self.named(source):
                p.link = len(links)
            links.append(self.eq_link(kind))
        for voice, hi in (("Nrm", 0x40), ("Drm", 0x46), ("Plg", 0x4C)):
            bank = self.param(f"k{voice}ComARPTypeBank")
            arp = self.param(f"k{voice}ComARPType")
            arp_name = shown_name(arp.name)
            self.source(bank, links, Link([arp.address], (0, 0, 0), {
                f"{v:02X}": [(1, 0, self.last(table), 0, table, arp_name)] for v, table in ((0, "ArpPreset"),
                                                                                          (1, "ArpUser"))}))
        return links

    def named(self, name):
        """The parameter of that name in every element, key or part."""
        return [p for b in self.model.blocks for p in b.params if p.name == name]

    def param(self, name):
        return self.named(name)[0]

    def last(self, disp):
        return int(self.display[disp][1][-1][0], 16)

    @staticmethod
    def source(p, links, link):
        p.link = len(links)
        links.append(link)

    @staticmethod
    def effect_item(e):
        return (2, e.lo, e.hi, e.ini, e.disp, e.name)

    def eq_link(self, kind):
        """What each EQ type uses: 0 both shelving bands, 1 one parametric band, 2-5 nothing."""
        names = ["EQResonance", "EQ1Freq", "EQ1Gain", "EQ2Freq", "EQ2Gain"]
        block = "Elm" if kind == "Nrm" else "Key"
        targets = [self.named(f"k{kind}{block}{n}")[0] for n in names]
        uses = {0: {"EQ1Freq", "EQ1Gain", "EQ2Freq", "EQ2Gain"}, 1: {"EQ1Freq", "EQ1Gain", "EQResonance"}}
        tables = {}
        for eq_type in range(6):
            items = []
            for n, p in zip(names, targets):
                lo, hi, ini = p.values
                used = n in uses.get(eq_type, set())
                shown = shown_name(p.name)
                items.append((1, lo, hi, ini, p.disp, shown) if used else (1, 0, 0, 0, params.HIDDEN, shown))
            tables[f"{eq_type:02X}"] = items
        return Link([(t.address[0], 0, t.address[2]) for t in targets], (0, 0xFF, 0), tables)

    # ------------------------------------------------------------ main file
    def main(self, board_order):
        ini = Ini()
        ini.lines.append("; TALVO-VORN device description")
        ini.section("common_info", edit_mode=1, part_mode=0, voice_mode=0, preset_mode=1).blank()
        ini.section("voice_name_info", terminator=32).blank()
        ini.list_section("midi_format", ["0,1,2,3"]).blank()
        templates = [("ParameterChange", "4,F07D104B", -1, 4, "-1,0"),
                     ("ParameterRequest", "4,F07D304B", -1, 4, "-1,0"),
                     ("BulkRequest", "4,F07D204B", -1, 4, "-1,0"),
                     # Byte count at 4 and 5, address at 6, checksum over the count, address and data.
                     ("BulkDump", "4,F07D004B", 4, 6, "4,0")]
        ini.list_section("midi_format_list", [t[0] for t in templates]).blank()
        for name, fmt, count, address, checksum in templates:
            ini.section(name, midi_type=0, midi_format=fmt, device_num_pos=2, byte_count_pos=count,
                        adrs_pos=address, checksum=checksum, header=0, adrsLen=3, modify_flag=0).blank()
        self.write_blocks(ini, self.model.blocks)
        ini.section("solo_mute_info", solo_mode=1, mute_mode=1, midi_format=SYSEX, size=16)
        ini.rows([f"37{p:02X}0B" for p in range(16)]).blank()
        self.write_links(ini)
        self.write_styles(ini, board_order)
        self.write_voice_memory(ini)
        self.write_library(ini)
        self.write_bulk(ini)
        self.write_copy_info(ini)
        return ini.text()

    def style(self, disp):
        return disp if isinstance(disp, int) else self.display_index[disp]

    def write_blocks(self, ini, blocks, board=None):
        ini.list_section("block_list", [b.name for b in blocks]).blank()
        for b in blocks:
            ini.section(b.name, MemSize=b.size, midi=SYSEX, adrsInfoSize=len(b.ranges))
            for i, (start, end) in enumerate(b.ranges):
                ini.key(f"info{i}", f"{hexs(start)},{hexs(end)},000000,000000,{b.size}")
            ini.key("Name", b.name).key("BlkPrmSize", len(b.params)).key("size", b.size)
            row = 0
            for p in b.params:
                mins, maxs, inits = p.bytes()
                style = self.board_style(p.disp, board) if board is not None else self.style(p.disp)
                for k in range(p.size):
                    ini.key(str(row), f"{hexs(p.address)},{p.range},{row},{p.size},{mins[k]:02X},"
                                      f"{maxs[k]:02X},{inits[k]:02X},{p.asgn},{style},{p.link},{shown_name(p.name)}")
                    row += 1
            ini.blank()

    @staticmethod
    def board_style(disp, board):
        return disp if isinstance(disp, int) else 500 + board.index(disp)

    def write_links(self, ini):
        # Links of the same kind share their data tables and value maps.
        data, maps, link_maps = {}, {}, []
        for link in self.links:
            index = tuple((key, data.setdefault(tuple(items), len(data))) for key, items in link.tables.items())
            link_maps.append(maps.setdefault(index, len(maps)))
        data, maps = list(data), list(maps)
        ini.section("InitLinkList", size=len(self.links)).rows([f"{i},{m}" for i, m in enumerate(link_maps)]).blank()
        names = [f"LinkTargets{i}" for i in range(len(self.links))]
        ini.list_section("Init adrs", names).blank()
        for name, link in zip(names, self.links):
            ini.section(name, size=len(link.targets)).rows(
                [f"{SYSEX},{hexs(t)},{hexs(link.mask)}" for t in link.targets]).blank()
        names = [f"LinkData{i}" for i in range(len(data))]
        ini.list_section("Init data", names).blank()
        for name, items in zip(names, data):
            rows = []
            for size, lo, hi, iv, disp, pname in items:
                asgn = 4 if size == 2 else 0
                lo, hi, iv = (layout.encode(v, size, asgn) for v in (lo, hi, iv))
                style = self.style(disp)
                rows.append(f"{size:02X},{lo[0]:02X},{hi[0]:02X},{iv[0]:02X},{asgn},{style},{pname}")
                rows += [f"0,{lo[k]:02X},{hi[k]:02X},{iv[k]:02X}" for k in range(1, size)]
            ini.section(name, prmSize=f"{len(items)},1", size=len(rows)).rows(rows).blank()
        names = [f"LinkMap{i}" for i in range(len(maps))]
        ini.list_section("InitDataMapList", names).blank()
        for name, index in zip(names, maps):
            ini.section(name, size=len(index)).rows([f"{k},{v}" for k, v in index]).blank()

    def write_styles(self, ini, board_order):
        self.display["PlugInBoard"] = (3, [("000000", "----------")] + [
            (f"{n + 1:06X}", f"XQR715-{code}") for n, code in enumerate(board_order)])
        names = list(self.display)
        ini.list_section("DispStyleList", names).blank()
        for name in names:
            szprm, rows = self.display[name]
            ini.section(name, szPrm=szprm, size=len(rows)).rows([f"{k},{t}" for k, t in rows]).blank()
        # (section, bytes per row, rows, last position)
        assign = [(f"{k.capitalize()}TypeList", 2, [hexs(layout.type_bytes(t)) for t in types], len(types) - 1)
                  for k, types in self.effect_kinds.items()]
        # The board identifications are completed from the boards' own descriptions.
        assign.append(("PlugInBoardType", 3, ["000000"], len(board_order)))
        slots = [f"{b:02X}" for b in values.PART_SLOT_BYTES]
        assign.append(("PartSlot", 1, slots, len(slots) - 1))
        ini.section("AssignStyleList", size=len(assign)).rows([f"0,{a[3]},{i}" for i, a in enumerate(assign)]).blank()
        ini.list_section("AssignStyleDataList", [a[0] for a in assign]).blank()
        for name, size, rows, _ in assign:
            ini.section(name, prmSize=size, size=len(rows)).rows(rows).blank()

    # ------------------------------------------------------------ voice memory
    def layout_rows(self, kind):
        return [f"{SYSEX},{hexs(b.ranges[0][0])}" for b in self.model.layouts[kind]]

    def write_voice_memory(self, ini):
        kinds = list(banks.KINDS)
        ini.list_section("bank_block_adrs_list", [f"{k}VoiceBlocks" for k in kinds]).blank()
        for k in kinds:
            rows = self.layout_rows(k)
            ini.section(f"{k}VoiceBlocks", size=len(rows)).rows(rows).blank()
        ini.list_section("LibHdrTplList", [f"{k}Header" for k in kinds]).blank()
        for k in kinds[:3]:
            hi = banks.KINDS[k][0]
            ini.section(f"{k}Header", size=3).rows([
                f"1,3,{SYSEX},{adrs(hi, 0x70, 0)},000000,10,0,Name",
                f"0,0,{SYSEX},000000,000000,1,3,Number",
                f"0,3,{SYSEX},{adrs(hi, 0x70, 0x0C)},000000,1,{self.display_index['Category']},Category"]).blank()
        ini.section("MultiHeader", size=0).blank()
        ini.list_section("voice_memory_category", [c.section for c in banks.CATEGORIES]).blank()
        for c in banks.CATEGORIES:
            hi = banks.KINDS[c.kind][0]
            name_at, cate_at = ((banks.MULTI_NAME_ADDRESS, banks.MULTI_CATEGORY_ADDRESS) if c.kind == "Multi"
                                else ((hi, 0x70, 0), (hi, 0x70, 0x0C)))
            keys = dict(current=int(c.current), name=c.name, voice_name_adrs=f"{SYSEX},{hexs(name_at)},10,0",
                        voice_cate_adrs=f"{SYSEX},{hexs(cate_at)},1,0", voice_num=c.voices, template=c.template,
                        edit=int(c.edit))
            if c.preset:
                keys["preset_voice"] = 1
            rows = self.layout_rows(c.kind)
            ini.section(c.section, **keys, size=len(rows)).rows(rows).blank()
        ini.section("voice_memory_template", size=0).blank()

    def write_library(self, ini):
        header = "B3915 DIZ V1.00"
        record = {kind: sum(b.size for b in blocks) for kind, blocks in self.model.layouts.items()}
        directory, voices, d, v = [], [], 0, 0
        for i in banks.USER_CATEGORIES:
            c = banks.CATEGORIES[i]
            directory.append(f"{i},{c.voices},{d}")
            voices.append(f"{i},{c.voices},{v},{record[c.kind]},{c.template}")
            d += 13 * c.voices
            v += record[c.kind] * c.voices
        ini.section("libraryfile_Com", file_extension="vxr", file_filter_w="TALVO-VORN Library (*.vxr)",
                    file_filter_r="TALVO-VORN Library (*.vxr *.kbx)", fileSize=409088).blank()
        ini.section("libraryfile_Header", mem_offset=0, mem_size=64, header=header).blank()
        ini.section("libraryfile_VoiceHeader", mem_offset=64, mem_size=64, header=header).blank()
        ini.section("libraryfile_Directory", mem_offset=128, mem_size=d, directorySize=13,
                    size=len(directory)).rows(directory).blank()
        ini.section("library_Voice_Data", mem_offset=5632, mem_size=v, size=len(voices)).rows(voices).blank()
        if 128 + d > 5632 or 5632 + v > 409088:
            raise DeclarationError("the library rows overrun the library image")

    # ------------------------------------------------------------ bulk lists
    @staticmethod
    def frame(category, first):
        """Header (0E) or footer (0F) match, range-low and range-high of a framed category."""
        c = banks.CATEGORIES[category]
        return f"{first:02X}{category:02X}00,000000,0000{c.voices - 1:02X}"

    def write_bulk(self, ini):
        framed = [i for i, c in enumerate(banks.CATEGORIES) if c.framed]
        for section, first in (("header", 0x0E), ("hooter", 0x0F)):
            rows = [f"{SYSEX},{self.frame(i, first)},2,{i}" for i in framed if i != banks.MULTI]
            rows += [f"{SYSEX},{first:02X}{hexs(reply[1:])},000000,000000,2,{14 + t}"
                     for t, reply in banks.EDIT_BUFFER_REPLY.items()]
            rows.append(f"{SYSEX},{self.frame(banks.MULTI, first)},2,{banks.MULTI}")
            ini.section(section, size=len(rows)).rows(rows).blank()
        recall = [banks.MULTI] + list(banks.USER_CATEGORIES)
        names = ["Multi"] + banks.RECALL_NAMES + ["All"]
        ini.section("bulk_req_list", time_out=3000, ReqWaitTime=0)
        ini.key("size", len(names)).rows([f"BulkReq{i}" for i in range(len(names))]).blank()
        rows = [[f"{SYSEX},{self.frame(c, 0x0E)},1"] for c in recall]
        rows.append(sum(rows[1:], []))
        for i, (name, items) in enumerate(zip(names, rows)):
            ini.section(f"BulkReq{i}", name=name, size=len(items)).rows(items).blank()
        ini.section("bulk_out_list", size=len(names))
        ini.rows([f"{name},1,{i}" for i, name in enumerate(names[:-1])] + ["All,5,1,2,3,4,5"]).blank()
        ini.list_section("bulk_out_item_list", [f"BulkOut{i}" for i in range(len(recall))]).blank()
        for i, c in enumerate(recall):
            self.bulk_item(ini, f"BulkOut{i}", self.frame(c, 0x0E), self.frame(c, 0x0F), banks.CATEGORIES[c].kind,
                           LibCateNo=c)
        kinds = list(banks.KINDS)
        ini.list_section("bulk_out_current_list", [f"BulkOutCurrent{t}" for t in range(len(kinds))]).blank()
        for t, kind in enumerate(kinds):
            reply = banks.EDIT_BUFFER_REPLY.get(t)
            header = (f"{hexs(reply)},000000,000000" if reply else self.frame(banks.MULTI, 0x0E))
            footer = (f"0F{hexs(reply[1:])},000000,000000" if reply else self.frame(banks.MULTI, 0x0F))
            self.bulk_item(ini, f"BulkOutCurrent{t}", header, footer, kind)
        # The dump's header address already tells the device which kind follows.
        ini.section("EditBuffSelPrmChngList", mode=0, size=len(kinds))
        ini.rows([f"EditBuffSel{t}" for t in range(len(kinds))]).blank()
        for t in range(len(kinds)):
            ini.section(f"EditBuffSel{t}", waitTime=0, size=0).blank()
        ini.section("multiple_bulk_control", WaitTime=100, header0=f"{SYSEX},0E7F00,000000,000000,2",
                    footer0=f"{SYSEX},0F7F00,000000,000000,2").blank()
        ini.section("preset_info", preset_file="TALVO-VORNPRESETS", explanation_no=0).blank()
        ini.section("preset_bulk_req_list", time_out=3000, ReqWaitTime=0, size=1, **{"0": "PresetVoices"}).blank()
        items = [f"{SYSEX},{self.frame(c, 0x0E)},1" for c in banks.PRESET_CATEGORIES]
        ini.section("PresetVoices", name="Preset Voices", size=len(items)).rows(items).blank()

    def bulk_item(self, ini, section, header, footer, kind, **extra):
        blocks = self.model.layouts[kind]
        ini.section(section, header=f"{SYSEX},{header}", hooter=f"{SYSEX},{footer}",
                    blkSize=max(b.size for b in blocks), **extra, BulkControlSend=1, size=len(blocks))
        ini.rows([f"{SYSEX},{hexs(b.ranges[0][0])},000000,000000" for b in blocks]).blank()

    # ------------------------------------------------------------ copies and special functions
    def write_copy_info(self, ini):
        ini.section("PrmCopyInfo", repeat_cnt=16, repeat_address=f"{SYSEX},000100", BankMSB=f"{SYSEX},370000",
                    BankLSB=f"{SYSEX},370001", Trigger=f"{SYSEX},370002", bank_size=len(banks.BANKS))
        ini.rows([f"{b.msb:02X},{b.lsb:02X},{b.category},{b.copy_list}" for b in banks.BANKS]).blank()
        # No library hub is attached, so the copy lists copy nothing.
        for name in dict.fromkeys(b.copy_list for b in banks.BANKS):
            ini.section(f"Info{name}", repeat_address="000100,000100", copy_param_size=0).blank()
        ini.section("param_special_func", size=1, **{"0": "PartArpeggio"}).blank()
        # The arpeggiator runs only on parts that share a receive channel.
        ini.section("PartArpeggio", func_type=100, repeat_cnt=16, repeat_address="000100,000100", param_size=1,
                    **{"0": f"{SYSEX},370008,{SYSEX},370003"}).blank()

    def parts(self):
        ini = Ini()
        ini.section("VoiceSelectType0", CategoryNum=len(banks.BANKS))
        names = list(self.display)
        rows = []
        for b in banks.BANKS:
            if b.preset_names:
                rows.append(f"0,{b.name},{b.short},{names.index(layout.preset_table(b))},{b.msb},{b.lsb}")
            else:
                rows.append(f"1,{b.name},{b.short},{b.category},{b.msb},{b.lsb}")
        return ini.rows(rows, first=1).text()

    # ------------------------------------------------------------ boards
    @staticmethod
    def board_identification(code):
        """MSB, LSB and product number: the bytes a voice names its board by."""
        return BOARD_MSB, banks.BOARD_CODES.index(code) + 1, BOARD_PRODUCT

    def board(self, code):
        block = self.model.native[code]
        tables = [name for name in values.BOARD_TABLES if any(p.disp == name for p in block.params)]
        ini = Ini()
        ini.lines.append(f"; XQR715-{code}: {banks.BOARD_ENGINES[code]}")
        msb, lsb, product = self.board_identification(code)
        ini.section("PlugInBorad", Name=f"XQR715-{code}", MSB=msb, LSB=lsb, ProductNo=product,
                    VoiceFile=f"{code}Voices.lst").blank()
        self.write_blocks(ini, [block], tables)
        ini.list_section("DispStyleList", tables).blank()
        for name in tables:
            szprm, rows = values.BOARD_TABLES[name]
            ini.section(name, szPrm=szprm, size=len(rows)).rows([f"{k},{t}" for k, t in rows]).blank()
        ini.section("AssignStyleList", size=0).blank()
        ini.section("AssignStyleDataList", size=0).blank()
        return ini.text()

    @staticmethod
    def voice_list(code):
        ini = Ini()
        ini.section("diz_list", size=2).rows([f"{BOARD_VOICE_MSB},{code}Preset", f"{BOARD_VOICE_MSB},{code}User"])
        ini.blank()
        for bank, lsb, names in (("Preset", 0, lists.BOARD_PRESET_VOICES[code]),
                                 ("User", 1, lists.BOARD_USER_VOICES[code])):
            ini.section(f"{code}{bank}", type=2, size=len(names))
            ini.rows([f"{n},{lsb},{name}" for n, name in enumerate(names)]).blank()
        return ini.text()

    def files(self):
        out = {}
        for code in banks.BOARD_CODES:
            out[f"PlugIn/{code}.tpm"] = self.board(code)
            out[f"PlugIn/{code}Voices.lst"] = self.voice_list(code)
        # The board reader orders the boards by file size, largest first.
        sizes = {code: len(out[f"PlugIn/{code}.tpm"]) for code in banks.BOARD_CODES}
        if len(set(sizes.values())) != len(sizes):
            raise DeclarationError(f"board files of equal size leave their order open: {sizes}")
        order = sorted(banks.BOARD_CODES, key=lambda c: -sizes[c])
        out["TALVO-VORN.tpm"] = self.main(order)
        out["parts.ini"] = self.parts()
        out[DEVICE_MAP] = device_map.text(self)
        return out


def main(argv):
    check = "--check" in argv
    args = [a for a in argv if a != "--check"]
    folder = args[0] if args else DEFAULT_OUT
    try:
        files = Description().files()
    except (DeclarationError, ValueError) as error:
        print(f"declaration error: {error}")
        return 1
    differ = []
    for rel, data in sorted(files.items()):
        path = os.path.normpath(os.path.join(folder, rel))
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
