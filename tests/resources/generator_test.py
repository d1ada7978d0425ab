#!/usr/bin/env python3
"""The description generator refuses declarations that do not fit the device."""
import copy
import os
import re
import sys
import unittest

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources", "generator"))
import layout  # noqa: E402
import make_description  # noqa: E402
import params  # noqa: E402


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


if __name__ == "__main__":
    unittest.main()
