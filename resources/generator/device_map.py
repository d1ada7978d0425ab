"""The simulated device's memory map, written from the same declared tables as
the description, so that the device never reads the editor's bulk lists.

One record a line, fields split by single spaces, addresses and byte strings
in hex, counts and values in decimal; a name, where a record has one, is the
rest of the line:

    kind <template> <name>                      a voice layout; its blocks follow
    name <address> <length>                     where a voice of the kind above keeps its name
    block <first address> <size> <name>         a block of the kind above; its parameters follow
    p <address> <size> v <lo> <hi>             a value (two bytes: two 7-bit groups)
    p <address> <size> b <lo> <hi>             every byte on its own
    p <address> <size> s <bytes> ...           one of the listed byte strings
    board <address> <identification> <name>     a plug-in board: a voice whose bytes at the address read the
                                                identification plays on it; its native blocks follow, each
                                                standing in for the voice's block of that name
    bank <category> <template> <voices> <rw|ro> <request> <header> <footer> <number position> <name>
    edit <template> <request> <header> <footer>
    multi <category> <template> <request> <header> <footer>
    multibulk <header> <footer>
    partbank <MSB address> <LSB address> <part step> <parts>
    pair <MSB> <LSB>

A bank's voice v answers at its request, header and footer addresses with the
byte at the number position raised by v.
"""
import banks
import layout

HEADER, FOOTER = 0x0E, 0x0F
NUMBER_POSITION = 2
MULTIPLE_BULK = 0x7F
PARTS = 16
NAME_MIDDLE, NAME_LENGTH = 0x70, 10
PART_BANK_MSB, PART_BANK_LSB, PART_STEP = (0x37, 0x00, 0x00), (0x37, 0x00, 0x01), (0x00, 0x01, 0x00)


def hexs(b):
    return "".join(f"{x:02X}" for x in b)


def frame(category):
    """Request (= header) and footer address of a framed category's voice 0."""
    return (HEADER, category, 0), (FOOTER, category, 0)


def matches(address, target, mask):
    return all(m == 0xFF or a == t for a, t, m in zip(address, target, mask))


def link_ranges(description):
    """Every link target's widest range over all its link tables, by target
    and mask: the device takes any value that some setting of the link's
    source allows. Thousands of table rows fold into a few hundred targets."""
    wide = {}
    for link in description.links:
        for index, target in enumerate(link.targets):
            key = (tuple(target), tuple(link.mask))
            for items in link.tables.values():
                item = items[index]
                low, high = wide.get(key, (item[1], item[2]))
                wide[key] = (min(low, item[1]), max(high, item[2]))
    return wide


def check(p, wide):
    """The check record of one parameter."""
    if p.assigned is not None and p.asgn != layout.BOARD_TYPE_STYLE:
        return "s " + " ".join(hexs(b) for b in sorted(set(p.assigned.values())))
    if p.size == 3 or p.assigned is not None:
        return "b 0 127"
    lo, hi = p.values[0], p.values[1]
    for (target, mask), (low, high) in wide.items():
        if matches(p.address, target, mask):
            lo, hi = min(lo, low), max(hi, high)
    return f"v {lo} {hi}"


def kind_lines(model, wide):
    lines = []
    for kind, (hi, template) in banks.KINDS.items():
        lines.append(f"kind {template} {kind}")
        if kind != "Multi":
            lines.append(f"name {hexs((hi, NAME_MIDDLE, 0))} {NAME_LENGTH}")
        for b in model.layouts[kind]:
            lines.append(f"block {hexs(b.ranges[0][0])} {b.size} {b.name}")
            lines += [f"p {hexs(p.address)} {p.size} {check(p, wide)}" for p in b.params]
    return lines


def board_lines(description):
    """Every board's native blocks: a board's parameters differ in width and range from the bytes of the slot
    they overlay, and the device checks an edit of a board voice by the board it names."""
    model = description.model
    where = model.blocks_by_name["kPluginNativeBoard"].param("kPlgNtvPluginBoardType").address
    lines = []
    for code in banks.BOARD_CODES:
        lines.append(f"board {hexs(where)} {hexs(description.board_identification(code))} XQR715-{code}")
        b = model.native[code]
        lines.append(f"block {hexs(b.ranges[0][0])} {b.size} {b.name}")
        # A board's description carries no links.
        lines += [f"p {hexs(p.address)} {p.size} {check(p, {})}" for p in b.params]
    return lines


def bank_lines():
    lines = []
    for i, c in enumerate(banks.CATEGORIES):
        if c.current or i == banks.MULTI:
            continue
        request, footer = frame(i)
        access = "ro" if c.preset else "rw"
        lines.append(f"bank {i} {c.template} {c.voices} {access} {hexs(request)} {hexs(request)} {hexs(footer)} "
                     f"{NUMBER_POSITION} {c.name}")
    for template, reply in banks.EDIT_BUFFER_REPLY.items():
        lines.append(f"edit {template} {hexs(reply)} {hexs(reply)} {hexs((FOOTER,) + reply[1:])}")
    request, footer = frame(banks.MULTI)
    multi = banks.CATEGORIES[banks.MULTI]
    lines.append(f"multi {banks.MULTI} {multi.template} {hexs(request)} {hexs(request)} {hexs(footer)}")
    lines.append(f"multibulk {hexs((HEADER, MULTIPLE_BULK, 0))} {hexs((FOOTER, MULTIPLE_BULK, 0))}")
    lines.append(f"partbank {hexs(PART_BANK_MSB)} {hexs(PART_BANK_LSB)} {hexs(PART_STEP)} {PARTS}")
    lines += [f"pair {b.msb:02X} {b.lsb:02X}" for b in banks.BANKS]
    return lines


def text(description):
    lines = ["# TALVO-VORN device map, written by make_description.py: do not edit"]
    lines += kind_lines(description.model, link_ranges(description))
    lines += board_lines(description)
    lines += bank_lines()
    return "".join(line + "\n" for line in lines).encode("latin-1")
