"""The voice memory categories and the banks a part selects.

Category i is row i of every list that is indexed by category; the library
layout fixes categories 0-4 ("row i is category i" of the library rows).
"""
import lists

BOARD_CODES = ["QH", "KM", "ZB", "WQ", "JL", "GX", "YN"]
# What each board's engine is, for the head line of its description.
BOARD_ENGINES = {"QH": "two-oscillator analog", "KM": "electric keyboards", "ZB": "drum kits",
                 "WQ": "six-operator FM", "JL": "hand and world percussion", "GX": "layered acoustic piano",
                 "YN": "modelled winds"}
# Address high byte and layout (template) number of each voice kind.
KINDS = {"Normal": (0x40, 0), "Drum": (0x46, 1), "Plugin": (0x4C, 2), "Multi": (0x37, 3)}
# The edit buffer answers a request with these fixed header addresses, by template.
EDIT_BUFFER_REPLY = {0: (0x0E, 0x0F, 0x00), 1: (0x0E, 0x2F, 0x00), 2: (0x0E, 0x1F, 0x00)}
# Name and category keys of the multi: an address that no block of the multi
# layout holds, so that no name operation finds bytes to change (every
# category needs the keys, and the hub refuses a name shorter than 3).
MULTI_NAME_ADDRESS = (0x37, 0x70, 0x00)
MULTI_CATEGORY_ADDRESS = (0x37, 0x70, 0x0C)


class Category:
    def __init__(self, section, name, kind, voices, edit=False, preset=False, current=False):
        self.section, self.name, self.kind, self.voices = section, name, kind, voices
        self.edit, self.preset, self.current = edit, preset, current

    @property
    def template(self):
        return KINDS[self.kind][1]

    @property
    def framed(self):
        """Categories whose voices travel between a header and a footer of their own."""
        return not self.current


CATEGORIES = (
    [Category("NormalUser1", "Normal User 1", "Normal", 128, edit=True),
     Category("NormalUser2", "Normal User 2", "Normal", 128, edit=True),
     Category("DrumUser", "Drum User", "Drum", 32, edit=True),
     Category("PluginUser1", "Plugin User 1", "Plugin", 64, edit=True),
     Category("PluginUser2", "Plugin User 2", "Plugin", 64, edit=True),
     Category("NormalPreset", "Normal Preset", "Normal", len(lists.NORMAL_PRESET_VOICES), preset=True),
     Category("DrumPreset", "Drum Preset", "Drum", len(lists.DRUM_PRESET_VOICES), preset=True)]
    + [Category(f"Preset{code}", f"XQR715-{code} Preset", "Plugin", len(lists.BOARD_PRESET_VOICES[code]), preset=True)
       for code in BOARD_CODES]
    + [Category("CurrentNormal", "Current Normal", "Normal", 1, current=True),
       Category("CurrentDrum", "Current Drum", "Drum", 1, current=True),
       Category("CurrentPlugin", "Current Plug-in", "Plugin", 1, current=True),
       Category("Multi", "Current Multi", "Multi", 1)]
)
MULTI = len(CATEGORIES) - 1
USER_CATEGORIES = range(5)
PRESET_CATEGORIES = [i for i, c in enumerate(CATEGORIES) if c.preset]

# The recall names: the bulk lists' rows 1-5, in category order.
RECALL_NAMES = ["Normal User 1", "Normal User 2", "Drum User", "Plug-in 1 User", "Plug-in 2 User"]


class Bank:
    """A bank a part selects by bank select MSB and LSB."""

    def __init__(self, name, short, category, msb, lsb, copy_list, preset_names=None):
        self.name, self.short, self.category = name, short, category
        self.msb, self.lsb, self.copy_list, self.preset_names = msb, lsb, copy_list, preset_names


# The first bank is the one a multi part starts with and a multi receive falls back to.
BANKS = (
    [Bank("Normal Preset", "PRE", 5, 0x00, 0x00, "Normal", lists.NORMAL_PRESET_VOICES),
     Bank("Drum Preset", "DRP", 6, 0x7F, 0x00, "Drum", lists.DRUM_PRESET_VOICES),
     Bank("Normal User 1", "US1", 0, 0x3F, 0x00, "Normal"),
     Bank("Normal User 2", "US2", 1, 0x3F, 0x01, "Normal"),
     Bank("Drum User", "DRU", 2, 0x7E, 0x00, "Drum"),
     Bank("Plug-in 1 User", "PL1", 3, 0x3F, 0x02, "Plugin"),
     Bank("Plug-in 2 User", "PL2", 4, 0x3F, 0x03, "Plugin")]
    + [Bank(f"XQR715-{code} Preset", f"P{code}", 7 + i, 0x40, i, "Plugin", lists.BOARD_PRESET_VOICES[code])
       for i, code in enumerate(BOARD_CODES)]
)
