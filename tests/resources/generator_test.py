#!/usr/bin/env python3
"""The description generator refuses declarations that do not fit the device."""
import copy
import os
import re
import sys
import unittest

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "resources", "generator"))
sys.path.insert(0, HERE)
import layout  # noqa: E402
import make_description  # noqa: E402
import names  # noqa: E402
import params  # noqa: E402
import text_width  # noqa: E402


class Declarations(unittest.TestCase):
    def setUp(self):
        self.saved = copy.deepcopy(params.TABLES)

    def tearDown(self):
        params.TABLES.clear()
        params.TABLES.update(self.saved)

    def row(self, table, name):
        return next(r for r in params.TABLES[table] if getattr(r, "name", None) == name)

    def replace(self, table, name, new):
        rows = params.TABLES[table]
        rows[rows.index(self.row(table, name))] = new

    def assertRefused(self, pattern):
        with self.assertRaisesRegex((layout.DeclarationError, ValueError), pattern):
            make_description.Description()

    def test_the_shipped_declarations_build(self):
        d = make_description.Description()
        self.assertEqual({k: sum(b.size for b in v) for k, v in d.model.layouts.items()},
                         {"Normal": 918, "Drum": 3903, "Plugin": 337, "Multi": 324})

    def test_names_and_declarations_match_one_to_one(self):
        params.TABLES["kNormalAudition"].append(params.P("kNrmAudNoSuchThing", 1, 0, 1, 0, 0, None))
        self.assertRefused("kNrmAudNoSuchThing")
        params.TABLES.clear()
        params.TABLES.update(copy.deepcopy(self.saved))
        params.TABLES["kNormalAudition"].remove(self.row("kNormalAudition", "kNrmAudNoteShift"))
        self.assertRefused("kNrmAudNoteShift")

    def test_every_address_is_declared(self):
        rows = params.TABLES["kNormalElement"]
        rows.remove(next(r for r in rows if isinstance(r, params.RES)))
        self.assertRefused("kNrmElmAssign ends at 01, next row at 03")

    def test_values_fit_sizes_ranges_and_texts(self):
        cases = [
            (params.P("kNrmComVolume", 1, 0, 200, 100, 0, None), "does not take 1 bytes"),
            (params.P("kNrmComVolume", 1, 10, 127, 5, 0, None), "default 5 outside"),
            (params.P("kNrmComVolume", 1, 0, 127, 100, "Pan", None), "Pan has no text for 0"),
            (params.P("kNrmComVolume", 1, 52, 76, 64, "Pan", params.DB), "lacks dB"),
            (params.P("kNrmComVolume", 1, 0, 127, 64, 8, params.HZ), "needs a display table"),
        ]
        for row, message in cases:
            with self.subTest(message):
                self.replace("kNormalCommon", "kNrmComVolume", row)
                self.assertRefused(message)

    def test_no_two_parameters_of_one_block_read_alike(self):
        names.NAMES["ChorusSend"] = "Reverb Send"
        self.addCleanup(names.NAMES.pop, "ChorusSend")
        self.assertRefused(r'Common: k\w+ReverbSend and k\w+ChorusSend are both shown as "Reverb Send"')

    def test_the_name_table_reader_ignores_spacing(self):
        text = re.sub(r"//[^\n]*", "", open(layout.LOOKUP_SOURCE, encoding="latin-1").read())
        respaced = re.sub(r"\s*([{},=\[\];])\s*", r"\n  \1 /* x */ ", text)
        path = os.path.join(os.environ.get("TMPDIR", "/tmp"), f"lookup-{os.getpid()}.cpp")
        with open(path, "w", encoding="latin-1") as f:
            f.write(respaced)
        try:
            self.assertEqual(layout.read_name_tables(path), layout.read_name_tables())
        finally:
            os.remove(path)
        self.assertEqual(len(layout.read_name_tables()), 45)


# A parameter-name label of a form: the label shows the name of the parameter
# its row or the form's lookup pairs give.
ADDRESS_LABEL = re.compile(r'\{FormKind::Label, "(\w+)", \w+, \{-?\d+, -?\d+, (\d+), \d+\}, '
                           r'"[0-9A-F]{2}\w+/(k\w+)", \w+, \{\.flags = kFlagAddressText\}')
LABEL = re.compile(r'\{FormKind::Label, "(\w+)", \w+, \{-?\d+, -?\d+, (\d+), \d+\}')
LOOKUP_PAIR = re.compile(r'\{"(\w+)", "[0-9A-F]{2}\w+/(k\w+)"\}')
# The window server gives editor windows Arial 8 and enlarges it by a quarter: 10 points at 96 dpi.
LABEL_PIXELS = 10 * 96 / 72
NAME_SLOT = 63


def unkinded(symbol):
    """The symbol without its voice kind: a form drawn for normal voices names the other kinds' parameters too."""
    return symbol[4:]


def label_widths():
    """Widest parameter-name label of the add-ons' forms, by unkinded symbol."""
    widths = {}
    for folder, _, files in os.walk(os.path.join(ROOT, "addons")):
        for file in (f for f in files if f.endswith("Form.h")):
            text = open(os.path.join(folder, file), encoding="utf-8").read()
            label_width = {m.group(1): int(m.group(2)) for m in LABEL.finditer(text)}
            shown = [(int(w), symbol) for _, w, symbol in ADDRESS_LABEL.findall(text)]
            shown += [(label_width[label], symbol) for label, symbol in LOOKUP_PAIR.findall(text)]
            for width, symbol in shown:
                widths[unkinded(symbol)] = max(width, widths.get(unkinded(symbol), 0))
    return widths


def shown_names():
    """Every declared parameter's symbol with the name the description set shows."""
    model = make_description.Description().model
    rows = [p for b in model.blocks for p in b.params] + [p for b in model.native.values() for p in b.params]
    return {p.name: names.shown(p.name) for p in rows}


def misfits(shown, widths, font):
    """Names wider than the widest label that shows them."""
    out = []
    for symbol, name in shown.items():
        room = widths.get(unkinded(symbol))
        if room is not None and font.width(name, LABEL_PIXELS) > room:
            out.append(f"{symbol}: \"{name}\" is {font.width(name, LABEL_PIXELS):.1f} px, its label {room} px")
    return out


class ShownNames(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.shown = shown_names()
        cls.widths = label_widths()

    def test_every_name_reads_as_words_and_fits_the_row(self):
        symbol_shape = re.compile(r"^k[A-Z][A-Za-z0-9]*$")
        for symbol, name in self.shown.items():
            with self.subTest(symbol):
                self.assertNotRegex(name, symbol_shape)
                self.assertTrue(name and name.strip() == name and "," not in name and ";" not in name, name)
                self.assertLessEqual(len(name), NAME_SLOT)

    def test_every_name_fits_the_widest_label_that_shows_it(self):
        path = text_width.font_file("Arial")
        if not path:
            self.skipTest("no fontconfig to find the window server's Arial")
        font = text_width.Font(path)
        # Every labelled parameter is one of the set: the forms were read.
        self.assertGreater(len(self.widths), 20)
        self.assertLessEqual(set(self.widths), {unkinded(s) for s in self.shown})
        self.assertEqual(misfits(self.shown, self.widths, font), [])
        planted = dict(self.shown, kDrmKeyAlternateGroup="Alternate Group of the Drum Key")
        self.assertEqual(len(misfits(planted, self.widths, font)), 1)


if __name__ == "__main__":
    unittest.main()
