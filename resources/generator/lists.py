"""Value lists of the device that a musician reads: waves, arpeggio types,
preset voice names, effect families, scales, slopes, outputs and controller
destinations.

Pure data, importable by every writer of the description set. Names are
plain ASCII and never contain "[", "]", "," or "=", which the description
files use as separators. The lists the windows depend on (categories,
filter types, LFO waves, user LFO steps, pan and note texts) stay in
values.py.
"""


def numbered(stem, count, width=0):
    """stem 1 ... stem count, or zero-padded to width digits."""
    return [f"{stem} {n:0{width}d}" for n in range(1, count + 1)]


def family(*parts):
    """A family of waves: (stem, count) pairs, each numbered from 1."""
    return [name for stem, count in parts for name in numbered(stem, count)]


def bank(stems, words, stem_first=False, per_stem=16, limit=10):
    """A voice bank in blocks of per_stem voices, one block per stem; each
    block takes the first words that keep the name within limit."""
    names = []
    for stem in stems:
        pairs = [f"{stem} {w}" if stem_first else f"{w} {stem}" for w in words]
        fitting = [p for p in pairs if len(p) <= limit]
        assert len(fitting) >= per_stem, (stem, len(fitting))
        names += fitting[:per_stem]
    return names


# ------------------------------------------------------------------ waves
# Families in the order of a keyboard player's browsing: keys, organs,
# plucked, bowed, blown, voices, world, synth, drums, percussion, raw cycles
# and noises. Converted drum keys of the older editor play wave 764, which
# lands on an acoustic kick.
WAVE_FAMILIES = [
    ("Piano", family(("Grand Soft", 8), ("Grand Mid", 8), ("Grand Loud", 8), ("Bright Grand", 6),
                     ("Upright", 8), ("Honky Tonk", 4), ("Stage Grand", 6), ("Toy Piano", 2),
                     ("Piano Hammer", 4), ("Piano Pedal", 2), ("Piano Body", 4), ("Piano Octave", 4))),
    ("E.Piano", family(("Tine EP Soft", 6), ("Tine EP Hard", 6), ("Reed EP Soft", 5), ("Reed EP Hard", 5),
                       ("FM EP", 6), ("Hybrid EP", 4), ("EP Bell", 4), ("EP Noise", 4))),
    ("Clavi/Harpsi", family(("Clavi Bright", 4), ("Clavi Muted", 4), ("Harpsi 8ft", 4), ("Harpsi 4ft", 3),
                              ("Harpsi Lute", 3), ("Harpsi Jack", 2), ("Spinet", 4))),
    ("Mallet", family(("Vibes Hard", 4), ("Vibes Soft", 4), ("Marimba", 6), ("Xylophone", 4), ("Glocken", 4),
                      ("Celesta", 3), ("Music Box", 3), ("Tubular Bell", 4), ("Steel Drum", 3), ("Kalimba", 3),
                      ("Crotales", 2))),
    ("Organ", family(("Wheel Full", 6), ("Wheel Jazz", 6), ("Wheel Perc", 6), ("Wheel Click", 2),
                     ("Wheel Rotor", 2), ("Combo Organ", 6), ("Transistor", 4), ("Pipe Flue", 6),
                     ("Pipe Reed", 4), ("Pipe Tutti", 4), ("Reed Organ", 4), ("Accordion", 4), ("Bandoneon", 2))),
    ("Guitar", family(("Nylon Gtr", 8), ("Steel Gtr", 8), ("12Str Gtr", 4), ("Jazz Gtr", 6), ("Clean Gtr", 8),
                      ("Single Coil", 6), ("Humbucker", 6), ("Muted Gtr", 6), ("Crunch Gtr", 6), ("Drive Gtr", 6),
                      ("Lead Gtr", 6), ("Gtr Harmonic", 4), ("Gtr Slide", 4), ("Pedal Steel", 4), ("Gtr Noise", 6))),
    ("Bass", family(("Acou Bass", 6), ("Upright Slap", 4), ("Finger Bass", 8), ("Pick Bass", 6), ("Slap Bass", 6),
                    ("Fretless", 6), ("Muted Bass", 4), ("Bass Harm", 2), ("Synth Bass", 10), ("Sub Bass", 4),
                    ("Rubber Bass", 4), ("Bass Noise", 4))),
    ("Strings", family(("Violin", 6), ("Viola", 4), ("Cello", 6), ("Contrabass", 4), ("Strings Full", 8),
                       ("Strings Soft", 6), ("Strings Marc", 6), ("Strings Pizz", 6), ("Strings Trem", 4),
                       ("Strings Slow", 4), ("Chamber Str", 6), ("Harp", 6), ("Synth Str", 6))),
    ("Brass", family(("Trumpet", 6), ("Muted Tpt", 4), ("Flugelhorn", 3), ("Trombone", 6), ("Euphonium", 2),
                     ("French Horn", 6), ("Tuba", 3), ("Brass Sect", 8), ("Brass Fall", 4), ("Brass Stab", 4),
                     ("Synth Brass", 10))),
    ("Reed", family(("Soprano Sax", 4), ("Alto Sax", 6), ("Tenor Sax", 6), ("Bari Sax", 4), ("Sax Section", 6),
                    ("Sax Breath", 2), ("Clarinet", 6), ("Oboe", 4), ("English Horn", 2), ("Bassoon", 4),
                    ("Harmonica", 4))),
    ("Pipe", family(("Flute", 6), ("Alto Flute", 2), ("Piccolo", 4), ("Recorder", 4), ("Pan Pipe", 4),
                    ("Bottle Blow", 3), ("Shakuhachi", 3), ("Whistle", 3), ("Tin Whistle", 2), ("Ocarina", 3),
                    ("Calliope", 2), ("Flute Breath", 4))),
    ("Voice", family(("Choir Aah", 6), ("Choir Ooh", 6), ("Voice Mmm", 4), ("Solo Vox", 4), ("Breathy Vox", 4),
                     ("Syn Vox", 6), ("Vox Formant", 6), ("Vox Chop", 4))),
    ("Ethnic", family(("Sitar", 4), ("Koto", 4), ("Shamisen", 3), ("Banjo", 4), ("Mandolin", 3), ("Bouzouki", 2),
                      ("Oud", 2), ("Dulcimer", 4), ("Kora", 2), ("Erhu", 3), ("Fiddle", 2), ("Bagpipe", 3),
                      ("Shehnai", 2), ("Didgeridoo", 2))),
    ("Synth", family(("Saw Lead", 8), ("Square Lead", 6), ("Sync Lead", 6), ("Soft Lead", 4), ("Poly Synth", 8),
                     ("Pluck Synth", 6), ("Warm Pad", 8), ("Glass Pad", 6), ("Sweep Pad", 6), ("Choir Pad", 4),
                     ("Bell Pad", 4), ("Digital Bell", 6), ("Formant Syn", 4), ("Evolving", 4))),
    ("Drums", family(("Kick", 16), ("Snare", 16), ("Rim", 6), ("Clap", 6), ("Tom", 12), ("Closed Hat", 8),
                     ("Pedal Hat", 4), ("Open Hat", 6), ("Crash", 8), ("Ride", 6), ("Ride Bell", 2), ("Splash", 3),
                     ("China", 3), ("Brush", 8), ("Elec Kick", 8), ("Elec Snare", 8), ("Elec Tom", 4),
                     ("Elec Hat", 4))),
    ("Percussion", family(("Conga", 6), ("Bongo", 4), ("Timbale", 3), ("Cowbell", 2), ("Agogo", 2), ("Clave", 2),
                          ("Woodblock", 2), ("Shaker", 3), ("Cabasa", 2), ("Tambourine", 3), ("Triangle", 2),
                          ("Guiro", 2), ("Castanet", 2), ("Timpani", 4), ("Tabla", 3), ("Djembe", 3), ("Taiko", 3))),
    ("Cycle", family(("Sine", 2), ("Tri Wave", 2), ("Saw Wave", 6), ("Square Wave", 4), ("Pulse", 6),
                     ("Organ Cycle", 6), ("Bright Cycle", 6), ("Vowel Cycle", 6), ("Reso Cycle", 6),
                     ("Digi Cycle", 8), ("Harmonic", 8), ("Bell Cycle", 4))),
    ("Noise/FX", family(("White Noise", 2), ("Pink Noise", 2), ("Vinyl Noise", 2), ("Wind", 2), ("Water", 2),
                          ("Birds", 2), ("Scratch", 3), ("Zap", 3), ("Riser", 3), ("Impact", 3), ("Reverse Cym", 2),
                          ("Blip", 3), ("Glitch", 3))),
]

WAVES = [name for _, names in WAVE_FAMILIES for name in names]


def wave_blocks():
    """(family, first wave number, count) of each family, for a wave browser."""
    blocks, first = [], 0
    for name, names in WAVE_FAMILIES:
        blocks.append((name, first, len(names)))
        first += len(names)
    return blocks


# ------------------------------------------------------- arpeggio types
# Rates: 4th, 8th and 16th notes, 8T and 16T triplets, swung 8ths and
# 16ths, 32nds.
ARP_RATES = ["4th", "8th", "16th", "8T", "16T", "8 Swg", "16 Swg", "32nd"]
# Note orders over the held keys: inward and outward alternate between the
# lowest and highest remaining notes, towards the middle or away from it.
ARP_ORDERS = ["Up", "Down", "Up-Dn", "Dn-Up", "Random", "Played", "Inward", "Outward"]

ARP_PRESET_TYPES = (
    [f"{order} {rate}" for order in ARP_ORDERS for rate in ARP_RATES]
    # Wider ranges.
    + ["Up 2 Oct 8th", "Up 2 Oct 16th", "Dn 2 Oct 8th", "Dn 2 Oct 16th", "Up-Dn 2 Oct", "Up 3 Oct 16th",
       "Dn 3 Oct 16th", "Up-Dn 3 Oct"]
    # All held notes at once.
    + ["Chord 4th", "Chord 8th", "Chord 8 Swg", "Chord Offbeat", "Chord Stab 16", "Chord Push", "Chord 3-3-2",
       "Chord Pulse 16"]
    # Guitar-like strokes.
    + ["Strum Up 8", "Strum Dn 8", "Strum Up-Dn 8", "Strum Up-Dn 16", "Strum Folk", "Strum Waltz",
       "Strum Offbeat", "Strum Muted 16"]
    # Lowest note as a bass line.
    + ["Bass Root 8th", "Bass Root-5th", "Bass Octaves", "Bass Walking", "Bass Syncop 16", "Bass Offbeat",
       "Bass Arp 16", "Bass Gallop"]
    # Broken-chord accompaniment.
    + ["Broken Low-Hi", "Broken 8th", "Broken 16th", "Pedal Low 16", "Pedal High 16", "Trill Top 16",
       "Rolling 6/8", "Waltz 3/4"]
    # Repeated notes in rhythm.
    + ["Repeat 8th", "Repeat 16th", "Repeat Accent", "Repeat Dotted", "Gallop 8-16-16", "Tresillo", "Clave 3-2",
       "Clave 2-3"]
    # Dance sequences.
    + ["Seq Octave 16", "Seq Acid 16", "Seq Trance 16", "Seq Techno 16", "Seq House Off", "Seq Funk 16",
       "Seq Breakbeat", "Seq Dub 8"]
    # Grooves for drum voices: held keys pick the instruments.
    + ["Drum Rock 8", "Drum Rock 16", "Drum Funk 16", "Drum Shuffle", "Drum Hip Hop", "Drum Latin", "Drum Waltz",
       "Drum Fill 16"]
)

# The user bank starts empty, its slots laid out by purpose in blocks of
# sixteen so that recorded patterns of one kind stay together.
ARP_USER_TYPES = [name for stem in ["Lead", "Bass", "Chord", "Strum", "Drum", "Perc", "Seq", "Free"]
                  for name in numbered(f"{stem} Arp", 16, 2)]


# ------------------------------------------------ preset voice names
# Eight voices for each category after "No Assign", in category order.
NORMAL_PRESET_VOICES = [
    # Piano
    "Warm Grand", "Hall Grand", "Parlor Pno", "Ballad Pno", "Honky Bar", "Tine Keys", "Reed Keys", "FM Keys",
    # Chromatic percussion
    "Mellow Vib", "Marimba Lo", "Glass Box", "Starbells", "Clav Funk", "Harpsi Duo", "Hand Bells", "Steel Pan",
    # Organ
    "Gospel Org", "Smoky Club", "Perc Organ", "Rock Wheel", "Combo 60s", "Cathedral", "Musette", "Reed Pump",
    # Guitar
    "Nylon Solo", "Steel Folk", "12 String", "Jazz Box", "Clean Pick", "Muted Funk", "Crunchy", "Lead Howl",
    # Bass
    "Upright", "Fingered", "Pick Rock", "Slap Pop", "Fretless", "Sub Synth", "Acid Line", "Rubber Low",
    # Strings
    "Lush Str", "Chamber 4", "Solo Cello", "Pizz Pluck", "Tremolando", "Slow Bows", "Harp Gliss", "Syn Str 80",
    # Brass
    "Brass Hits", "Tpt Solo", "Mute Tpt", "Trombones", "Horn Sect", "Fr Horns", "Syn Brass", "Brass Fall",
    # Reed
    "Alto Smoke", "Tenor Blow", "Bari Growl", "Soprano Sx", "Clarinet", "Oboe Solo", "Bassoon", "Blues Harp",
    # Pipe
    "Flute Solo", "Piccolo", "Recorder", "Pan Flute", "Bottle Air", "Shaku Wind", "Whistler", "Ocarina",
    # Synth lead
    "Saw Scream", "Square Top", "Sync Rider", "Sine Lead", "Portamento", "Fifth Lead", "Chip Lead", "Voxy Lead",
    # Synth pad
    "Warm Blank", "Glass Pad", "Sweeper", "Halo Choir", "Slow Tide", "Air Pad", "Dark Drone", "Bell Cloud",
    # Synth comping
    "Poly Stab", "Poly Brite", "Pluck Seq", "Reso Chord", "Offbeat", "Gated Comp", "Saw Stack", "Poly Pulse",
    # Musical effects
    "Ice Rain", "Space Bell", "Wind Chime", "Atmosphere", "Twinkle", "Echo Drops", "Sci-Fi Arp", "Metalworks",
    # Ethnic
    "Sitar Raga", "Koto Pluck", "Shamisen", "Banjo Roll", "Mandolin", "Oud Taqsim", "Erhu Solo", "Bagpipes",
    # Percussive
    "Timp Roll", "Taiko Hall", "Conga Set", "Tabla Talk", "Woodblocks", "Kalimba", "Log Drum", "Frame Drum",
    # Sound effects
    "Ocean Surf", "Rainstorm", "Dawn Birds", "Heart Thud", "Jet Pass", "Old Phone", "Crowd Clap", "Laser Zap",
]

# Kits in sixteen styles of eight.
DRUM_PRESET_VOICES = [
    # Acoustic
    "Studio Kit", "Live Kit", "Dry Kit", "Loft Kit", "Big Room", "Tight Kit", "Arena Kit", "Garage Kit",
    # Jazz
    "Jazz Trap", "Brushes", "Bebop Kit", "Swing Kit", "Lounge Kit", "Brush Ball", "Trio Kit", "Club Jazz",
    # Rock
    "Rock Kit", "Metal Kit", "Punk Kit", "Stadium", "Grunge Kit", "Prog Kit", "Glam Kit", "Blues Kit",
    # Funk and soul
    "Funk Kit", "Soul Kit", "Gospel Kit", "RnB Kit", "Disco Kit", "Fusion Kit", "Reggae Kit", "Ska Kit",
    # Pop
    "Pop Kit", "Dance Pop", "Synthpop", "Chillout", "Ambient", "Downtempo", "Industrial", "EBM Kit",
    # Analog drum machines
    "Volt Kit", "Beatbox", "Retro Box", "Synth Kit", "Circuit", "Minimal", "Electro", "Analog Pop",
    # Club
    "House Kit", "Techno Kit", "Trance Kit", "DnB Kit", "Jungle Kit", "Breakbeat", "Dubstep", "UK Garage",
    # Hip hop
    "HipHop Kit", "Boom Bap", "Lo-Fi Kit", "Trap Kit", "Dusty Kit", "Vinyl Kit", "Trap Heavy", "Neo Soul",
    # Processed
    "Crushed", "Gated Kit", "Compressed", "Distorted", "Tape Kit", "Backward", "Filtered", "Phased Kit",
    # Soft and acoustic
    "Soft Kit", "Ballad Kit", "Unplugged", "Cajon Kit", "Folk Kit", "Country", "Sticks Kit", "Mallet Kit",
    # Latin
    "Latin Kit", "Salsa Kit", "Samba Kit", "Bossa Kit", "Cumbia Kit", "Merengue", "Conga Kit", "Timbal Kit",
    # World
    "Afro Kit", "Arabic Kit", "India Kit", "Asia Kit", "Taiko Kit", "Gamelan", "Celtic Kit", "Balkan Kit",
    # Orchestral
    "Pit Orch", "Concert", "Symphonic", "Marching", "Military", "Cinema Kit", "Epic Hits", "Film Perc",
    # Percussion sets
    "Perc Set", "Hand Perc", "Shakers", "Bells Set", "Woodwork", "Metalwork", "Toy Perc", "Body Perc",
    # Layered
    "Kit+Bass", "Kit+Perc", "Kit+Hits", "Split Kit", "Layer Kit", "Double Kit", "Kick Set", "Snare Set",
    # Sound effects
    "FX Toybox", "Noise Kit", "Sci-Fi Kit", "Nature Kit", "City Kit", "Foley Kit", "Glitch Kit", "Game Kit",
]


# ------------------------------------------------------- board banks
# Each board is its own synthesis engine; a preset bank holds eight blocks
# of sixteen voices, one block per kind of sound, and a user bank holds the
# engine's starting points, numbered.
BOARD_CODES = ["QH", "KM", "ZB", "WQ", "JL", "GX", "YN"]

BOARD_PRESET_VOICES = {
    # Two-oscillator analog model: VCOs with sync, ring modulation, noise,
    # feedback and drive into a resonant VCF.
    "QH": bank(["Bass", "Lead", "Pad", "Brass", "Sync", "Pluck", "Seq", "Sweep"],
               ["Fat", "Deep", "Warm", "Hard", "Soft", "Big", "Thin", "Wide", "Dark", "Ring", "Mono", "Duo",
                "Slow", "Fast", "Rich", "Buzz", "Raw", "Round", "Dirty", "Punch"]),
    # Electric keyboards: tine and reed pianos, clavs and FM keys, with a
    # sustain pedal curve and a drive-and-modulation insertion.
    "KM": bank(["Tine", "Reed", "FM EP", "Clav", "Keys", "Bell", "Trem", "Drive"],
               ["Soft", "Warm", "Dark", "Bark", "Funk", "Glass", "Phase", "Wah", "Lush", "Lite", "Hard", "Pure",
                "Dusty", "Retro", "Stage", "Mild", "Amp", "Wide", "Duo", "Old", "Fat", "Bite"]),
    # Drum kits: multi-sampled acoustic and electronic kits with four
    # selectable notes to tune and place.
    "ZB": bank(["Kit", "Room", "Rock", "Jazz", "Elec", "Beat", "Funk", "Hits"],
               ["Dry", "Wet", "Tight", "Loose", "Big", "Small", "Fat", "Crisp", "Dark", "Heavy", "Light", "Live",
                "Dusty", "Raw", "Gated", "Soft", "Hard"]),
    # Six-operator FM: carrier and modulator levels and operator feedback.
    "WQ": bank(["EP", "Bell", "Bass", "Brass", "Organ", "Clav", "Pad", "Lead"],
               ["Hard", "Soft", "Pure", "Wood", "Tine", "Dark", "Slap", "Digi", "6-Op", "Cold", "Ice", "Thin",
                "Fat", "Warm", "Cool", "Gold", "Glass", "Metal", "Chime", "Steel"]),
    # Hand and world percussion: ensembles by region, four tunable notes
    # each with its own pan and effect send.
    "JL": bank(["Latin", "Afro", "Asia", "India", "Arab", "Orch", "Hand", "Metal"],
               ["Dry", "Live", "Deep", "Hi", "Lo", "Duo", "Trio", "Full", "Soft", "Hard", "Warm", "Wet", "Raw",
                "Fast", "Slow", "Solo", "Big"], stem_first=True),
    # Layered acoustic piano: four layers (hammer, strings, body, release)
    # with their own levels and a pedal curve.
    "GX": bank(["Grand", "Piano", "Uprt", "Stage", "Layer", "Pad", "Str", "Bell"],
               ["Warm", "Soft", "Deep", "Dark", "Pure", "Dry", "Wet", "Hall", "Room", "Jazz", "Pop", "Rock", "Lite",
                "Bold", "Felt", "Old", "Near", "Far"], stem_first=True),
    # Physically modelled winds: breath pressure, embouchure, tonguing,
    # growl and throat formant drive a bore model.
    "YN": bank(["Sax", "Flute", "Tpt", "Horn", "Reed", "Pipe", "Bone", "Vox"],
               ["Soft", "Airy", "Growl", "Dark", "Warm", "Pure", "Tight", "Wide", "Bold", "Lip", "Breath", "Sub",
                "Jazz", "Lead", "Duo", "Lite", "Hot", "Cool", "Folk", "Calm"], stem_first=True),
}

BOARD_USER_VOICES = {
    code: [name for stem in stems for name in numbered(stem, 16, 2)]
    for code, stems in {
        "QH": ["Saw", "Pulse", "Sync", "RingMod", "Noise", "Duo VCO", "Mono", "Poly"],
        "KM": ["Tine", "Reed", "FM EP", "Clav", "Trem", "Phase", "Wah", "Drive"],
        "ZB": ["Kit", "Room", "Rock", "Jazz", "Elec", "Beat", "Layer", "Split"],
        "WQ": ["Algo A", "Algo B", "Algo C", "Algo D", "Carrier", "Mod", "FB Op", "Bell"],
        "JL": ["Latin", "Afro", "Asia", "India", "Arab", "Orch", "Hand", "Metal"],
        "GX": ["Grand", "Hammer", "Strings", "Body", "Release", "Layer", "Pedal", "Split"],
        "YN": ["Sax", "Flute", "Brass", "Reed", "Pipe", "Breath", "Growl", "Throat"],
    }.items()
}


# ----------------------------------------------------- effect families
# Keyed by the first two hexadecimal digits of the three-digit type number;
# variants of a family are numbered by the generator ("Hall 2").
EFFECT_FAMILIES = {
    0x00: "Bypass",
    0x10: "Hall", 0x11: "Room", 0x12: "Stage", 0x13: "Plate", 0x14: "Room Model",
    0x20: "Delay L-C-R", 0x21: "Delay L-R", 0x22: "Echo", 0x23: "Ping Pong",
    0x24: "Sync Delay", 0x25: "Sync Echo", 0x26: "Sync PingPong",
    0x30: "Reflections", 0x31: "Gated Verb", 0x32: "Reverse Verb",
    0x40: "Vocal Echo",
    0x50: "Chorus", 0x51: "Ensemble", 0x52: "Wide Chorus", 0x53: "Sync Chorus",
    0x60: "Detune", 0x61: "Spread", 0x62: "Doubler", 0x65: "Mod Delay", 0x66: "Sync Mod Dly",
    0x70: "Flanger", 0x72: "Jet Flange", 0x75: "Sync Flanger", 0x76: "Env Flanger",
    0x80: "Lush Chorus", 0x81: "Rotary Spkr", 0x85: "Tremolo", 0x86: "Auto Pan", 0x87: "Sync Pan",
    0x90: "Phaser", 0x91: "Sync Phaser", 0x92: "Env Phaser", 0x93: "Wide Phaser", 0x94: "Ring Mod",
    0xA0: "Distortion", 0xA2: "Overdrive", 0xA4: "Amp Model", 0xA5: "Amp Stack",
    0xB0: "Comp+Drive",
    0xC0: "Compressor", 0xC1: "Limiter", 0xC2: "Gate", 0xC3: "Multiband", 0xC4: "Param EQ",
    0xD0: "Auto Wah", 0xD1: "Env Wah", 0xD2: "Pedal Wah", 0xD3: "Mod Filter", 0xD5: "Env Filter",
    0xE0: "Pitch Shift", 0xE1: "Exciter", 0xE2: "Formant Mod", 0xE3: "Vocoder", 0xE4: "Center Cancel",
    0xE5: "Dual Shift",
    0xF0: "Lo-Fi", 0xF1: "Isolator", 0xF2: "Beat Slicer", 0xF3: "Noise Mix", 0xF4: "Vinyl Sim",
    0xF5: "Bit Reducer", 0xF7: "Wah Drive",
}


# ------------------------------------------------------- small lists
# Tuning tables over the twelve keys, equal temperament first.
MICRO_TUNING_SCALES = [
    "Equal", "Just Major", "Just Minor", "Pythagorean", "Meantone 1/4", "Meantone 1/6",
    "Well Temp 1", "Well Temp 2", "Well Temp 3", "Stretch Mild", "Stretch Wide", "Harmonic 7",
    "Blues Third", "Maqam Rast", "Slendro", "Pelog",
]

# How the user LFO joins its steps, in the order of the step graph's modes:
# all steps, ramps on the way up, ramps on the way down, all ramps.
USER_WAVE_SLOPES = ["Steps", "Rise Ramp", "Fall Ramp", "All Ramps"]

# A drum key's output: the main stereo pair, then individual outputs, which
# bypass the effects.
DRUM_OUTPUTS = ["Main", "Out 1+2", "Out 3+4", "Out 5+6", "Out 1", "Out 2", "Out 3", "Out 4", "Out 5", "Out 6"]

# Controller destinations. Codes 4-19 and 20-35 are the sixteen parameters
# of insertion A and B (the converter of older documents renumbers them by
# effect type), so the other groups sit around them.
CTRL_DESTINATIONS = (
    ["Off", "Volume", "Pan", "Filter Cutoff"]
    + numbered("Ins A Param", 16)
    + numbered("Ins B Param", 16)
    + ["Filter Resonance", "Reverb Send", "Chorus Send", "Pitch",
       "Elem Level", "Elem Pan", "Elem Pitch",
       "Filter EG Depth", "Filter HPF",
       "Amp Attack", "Amp Decay", "Amp Release",
       "LFO Amp Depth", "LFO Pitch Depth", "LFO Filter Depth", "LFO Speed", "LFO Phase", "LFO Delay",
       "Arp Tempo", "Arp Gate Time", "Arp Velocity",
       "Portamento Time",
       "EQ Low Gain", "EQ Lo-Mid Gain", "EQ Hi-Mid Gain", "EQ High Gain"]
    + numbered("Elem Level", 4)
    + ["Insertion Level", "Ins A Dry/Wet", "Ins B Dry/Wet"]
)


def _check():
    import effects

    def names(label, items, limit, count=None, unique=True):
        if count is not None:
            assert len(items) == count, (label, len(items))
        for n in items:
            assert 0 < len(n) <= limit, (label, n)
            assert not set(n) & set("[],=&"), (label, n)
            assert n == n.strip() and n.isascii(), (label, n)
        if unique:
            assert len(set(items)) == len(items), (label, [n for n in items if items.count(n) > 1])

    names("WAVES", WAVES, 14, 1024)
    assert sum(count for _, _, count in wave_blocks()) == 1024
    assert WAVES[764].startswith("Kick"), WAVES[764]
    names("ARP_PRESET_TYPES", ARP_PRESET_TYPES, 14, 128)
    names("ARP_USER_TYPES", ARP_USER_TYPES, 14, 128)
    names("NORMAL_PRESET_VOICES", NORMAL_PRESET_VOICES, 10, 128)
    names("DRUM_PRESET_VOICES", DRUM_PRESET_VOICES, 10, 128)
    for banks in (BOARD_PRESET_VOICES, BOARD_USER_VOICES):
        assert list(banks) == BOARD_CODES
        for code, voices in banks.items():
            names(code, voices, 10, 128)
    assert set(EFFECT_FAMILIES) == {t >> 4 for t in effects.TYPES}
    names("EFFECT_FAMILIES", list(EFFECT_FAMILIES.values()), 14)
    # The longest shown type name is a family with its variant number.
    variants = [sum(t >> 4 == key for t in effects.TYPES) for key in EFFECT_FAMILIES]
    names("effect types", [f"{name} {n}" if n > 1 else name
                           for name, n in zip(EFFECT_FAMILIES.values(), variants)], 14)
    names("MICRO_TUNING_SCALES", MICRO_TUNING_SCALES, 12)
    assert 10 <= len(MICRO_TUNING_SCALES) <= 32
    names("USER_WAVE_SLOPES", USER_WAVE_SLOPES, 14, 4)
    names("DRUM_OUTPUTS", DRUM_OUTPUTS, 7)
    assert DRUM_OUTPUTS[0] == "Main"
    names("CTRL_DESTINATIONS", CTRL_DESTINATIONS, 16, 69)
    assert CTRL_DESTINATIONS[0] == "Off"
    assert CTRL_DESTINATIONS[4] == "Ins A Param 1" and CTRL_DESTINATIONS[35] == "Ins B Param 16"


if __name__ == "__main__":
    _check()
    print("lists ok")
