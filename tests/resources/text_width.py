"""Widths of texts in a TrueType font, from its horizontal advances (no kerning).

Enough to tell whether a name fits a label: the window server's Arial is the
font fontconfig picks for that family.
"""
import shutil
import struct
import subprocess


def font_file(family):
    """The file fontconfig gives the family, or None without fontconfig."""
    if not shutil.which("fc-match"):
        return None
    found = subprocess.run(["fc-match", "-f", "%{file}", family], capture_output=True, text=True, check=False)
    return found.stdout.strip() or None


class Font:
    def __init__(self, path):
        with open(path, "rb") as f:
            self.data = f.read()
        tables = {}
        for i in range(self.u16(4)):
            tag, _, offset, _ = struct.unpack(">4sIII", self.data[12 + 16 * i:28 + 16 * i])
            tables[tag.decode("latin-1")] = offset
        self.units_per_em = self.u16(tables["head"] + 18)
        metrics = self.u16(tables["hhea"] + 34)
        self.advances = [self.u16(tables["hmtx"] + 4 * i) for i in range(metrics)]
        self.glyphs = self.character_map(tables["cmap"])

    def u16(self, at):
        return struct.unpack(">H", self.data[at:at + 2])[0]

    def character_map(self, cmap):
        """Latin characters to glyphs, from the Windows Unicode subtable (format 4)."""
        for i in range(self.u16(cmap + 2)):
            platform, _, offset = struct.unpack(">HHI", self.data[cmap + 4 + 8 * i:cmap + 12 + 8 * i])
            table = cmap + offset
            if platform == 3 and self.u16(table) == 4:
                return self.segments(table)
        raise ValueError("no Unicode character map")

    def segments(self, table):
        count = self.u16(table + 6) // 2
        ends, starts, deltas, ranges = (table + 14, table + 16 + 2 * count, table + 16 + 4 * count,
                                        table + 16 + 6 * count)
        out = {}
        for k in range(count):
            start, end = self.u16(starts + 2 * k), self.u16(ends + 2 * k)
            delta, offset = self.u16(deltas + 2 * k), self.u16(ranges + 2 * k)
            for c in range(start, min(end, 0xFF) + 1):
                if offset == 0:
                    out[c] = (c + delta) & 0xFFFF
                else:
                    glyph = self.u16(ranges + 2 * k + offset + 2 * (c - start))
                    out[c] = (glyph + delta) & 0xFFFF if glyph else 0
        return out

    def width(self, text, pixels):
        """The advance of the text at that pixel size."""
        last = len(self.advances) - 1
        units = sum(self.advances[min(self.glyphs.get(ord(c), 0), last)] for c in text)
        return units * pixels / self.units_per_em
