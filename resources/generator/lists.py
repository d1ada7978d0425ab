"""Value lists of the device that a musician reads: waves, arpeggio types,
preset voice names, effect families, scales, slopes, outputs and controller
destinations.

Pure data, importable by every writer of the description set. Names are
plain ASCII and never contain "[", "]", "," or "=", which the description
files use as separators, ";", "#" or a quote, which readers may take for a
comment or a quoted value, or "&", which a label takes as a shortcut.

The lists the windows depend on (categories, filter types, LFO waves, user
LFO steps, pan and note texts) stay in values.py.
"""


def numbered(stem, count, width=0):
    """stem 1 ... stem count, or zero-padded to width digits."""
    return [f"{stem} {n:0{width}d}" for n in range(1, count + 1)]


def family(*parts):
    """A family of waves: (stem, count) pairs, each numbered from 1."""
    return [name for stem, count in parts for name in numbered(stem, count)]


def bank(*blocks):
    """A voice bank of blocks of sixteen: a block is either its sixteen names
    or a kind of sound with sixteen words that qualify it ("Fat" "Bass")."""
    names = []
    for block in blocks:
        if isinstance(block, tuple):
            kind, words = block
            block = [f"{w} {kind}" for w in words.split()]
        assert len(block) == 16, block
        names += block
    return names


# ------------------------------------------------------------------ waves
# Families in the order of a keyboard player's browsing: keys, organs,
# plucked, bowed, blown, voices, world, synth, drums, percussion, raw cycles
# and noises. Converted drum keys of the older editor play wave 764, which
# lands on an acoustic kick.
WAVE_FAMILIES = [
    ("Piano", family(("Grand Soft", 8), ("Grand Mid", 8), ("Grand Loud", 8), ("Rock Grand", 6),
                     ("Upright", 8), ("Honky Tonk", 4), ("Stage Grand", 6), ("Toy Piano", 2),
                     ("Hammer", 4), ("Damper", 2), ("Piano Body", 4), ("Piano Oct", 4))),
    ("E.Piano", family(("Tine Soft", 6), ("Tine Hard", 6), ("Reed Soft", 5), ("Reed Hard", 5),
                       ("FM EP", 6), ("Hybrid EP", 4), ("EP Bell", 4), ("EP Noise", 4))),
    ("Clavi/Harpsi", family(("Clavi Open", 4), ("Clavi Mute", 4), ("Harpsi 8ft", 4), ("Harpsi 4ft", 3),
                              ("Harpsi Lute", 3), ("Harpsi Jack", 2), ("Spinet", 4))),
    ("Mallet", family(("Vibes Hard", 4), ("Vibes Soft", 4), ("Marimba", 6), ("Xylophone", 4), ("Glocken", 4),
                      ("Celesta", 3), ("Music Box", 3), ("Tube Bell", 4), ("Steel Drum", 3), ("Kalimba", 3),
                      ("Crotales", 2))),
    ("Organ", family(("Wheel Full", 6), ("Wheel Jazz", 6), ("Wheel Perc", 6), ("Wheel Click", 2),
                     ("Wheel Rotor", 2), ("Combo Org", 6), ("Transistor", 4), ("Pipe Flue", 6),
                     ("Pipe Reed", 4), ("Pipe Tutti", 4), ("Reed Organ", 4), ("Accordion", 4), ("Bandoneon", 2))),
    ("Guitar", family(("Nylon Gtr", 8), ("Steel Gtr", 8), ("12Str Gtr", 4), ("Jazz Gtr", 6), ("Clean Gtr", 8),
                      ("Single Coil", 6), ("Humbucker", 6), ("Muted Gtr", 6), ("Crunch Gtr", 6), ("Drive Gtr", 6),
                      ("Lead Gtr", 6), ("Gtr Harm", 4), ("Gtr Slide", 4), ("Pedal Steel", 4), ("Gtr Noise", 6))),
    ("Bass", family(("Acou Bass", 10), ("Finger Bass", 8), ("Pick Bass", 6), ("Slap Bass", 6),
                    ("Fretless", 6), ("Muted Bass", 4), ("Bass Harm", 2), ("Syn Bass", 10), ("Sub Bass", 4),
                    ("Rubber Bass", 4), ("Bass Noise", 4))),
    ("Strings", family(("Violin", 6), ("Viola", 4), ("Cello", 6), ("Contrabass", 4), ("Str Full", 8),
                       ("Str Soft", 6), ("Str Marc", 6), ("Str Pizz", 6), ("Str Trem", 4),
                       ("Str Slow", 4), ("Chamber", 6), ("Harp", 6), ("Synth Str", 6))),
    ("Brass", family(("Trumpet", 6), ("Muted Tpt", 4), ("Flugelhorn", 3), ("Trombone", 6), ("Euphonium", 2),
                     ("French Horn", 6), ("Tuba", 3), ("Brass Sect", 8), ("Brass Fall", 4), ("Brass Stab", 4),
                     ("Syn Brass", 10))),
    ("Reed", family(("Sop Sax", 4), ("Alto Sax", 6), ("Tenor Sax", 6), ("Bari Sax", 4), ("Sax Sect", 6),
                    ("Sax Breath", 2), ("Clarinet", 6), ("Oboe", 4), ("Eng Horn", 2), ("Bassoon", 4),
                    ("Harmonica", 4))),
    ("Pipe", family(("Flute", 6), ("Alto Flute", 2), ("Piccolo", 4), ("Recorder", 4), ("Pan Pipe", 4),
                    ("Bottle Blow", 3), ("Shakuhachi", 3), ("Whistle", 3), ("Tin Whistle", 2), ("Ocarina", 3),
                    ("Calliope", 2), ("Flute Air", 4))),
    ("Voice", family(("Choir Aah", 6), ("Choir Ooh", 6), ("Voice Mmm", 4), ("Solo Vox", 4), ("Breathy Vox", 4),
                     ("Syn Vox", 6), ("Vox Vowel", 6), ("Vox Chop", 4))),
    ("Ethnic", family(("Sitar", 4), ("Koto", 4), ("Shamisen", 3), ("Banjo", 4), ("Mandolin", 3), ("Bouzouki", 2),
                      ("Oud", 2), ("Dulcimer", 4), ("Kora", 2), ("Erhu", 3), ("Fiddle", 2), ("Bagpipe", 3),
                      ("Shehnai", 2), ("Didgeridoo", 2))),
    ("Synth", family(("Saw Lead", 8), ("Sqr Lead", 6), ("Sync Lead", 6), ("Soft Lead", 4), ("Poly Synth", 8),
                     ("Syn Pluck", 6), ("Warm Pad", 8), ("Glass Pad", 6), ("Sweep Pad", 6), ("Choir Pad", 4),
                     ("Bell Pad", 4), ("Digi Bell", 6), ("Formant", 4), ("Evolving", 4))),
    ("Drums", family(("Kick", 16), ("Snare", 16), ("Rim", 6), ("Clap", 6), ("Tom", 12), ("Closed Hat", 8),
                     ("Pedal Hat", 4), ("Open Hat", 6), ("Crash", 8), ("Ride", 6), ("Ride Bell", 2), ("Splash", 3),
                     ("China", 3), ("Brush", 8), ("Elec Kick", 8), ("Elec Snare", 8), ("Elec Tom", 4),
                     ("Elec Hat", 4))),
    ("Percussion", family(("Conga", 6), ("Bongo", 4), ("Timbale", 3), ("Cowbell", 2), ("Agogo", 2), ("Clave", 2),
                          ("Woodblock", 2), ("Shaker", 3), ("Cabasa", 2), ("Tambourine", 3), ("Triangle", 2),
                          ("Guiro", 2), ("Castanet", 2), ("Timpani", 4), ("Tabla", 3), ("Djembe", 3), ("Taiko", 3))),
    ("Cycle", family(("Sine", 2), ("Tri Wave", 2), ("Saw Wave", 6), ("Square", 4), ("Pulse", 6),
                     ("Organ Cycle", 6), ("Buzz Cycle", 6), ("Vowel Cycle", 6), ("Reso Cycle", 6),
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
    "QH": bank(("Bass", "Fat Sub Acid Round Punch Funk Deep Saw Pulse Reso Ring Zap Growl Buzz Dirty Click"),
               ("Lead", "Saw Solo Fifth Sine Chirp Glide Soar Fuzz Ring Duo Thin Pulse Bend Sharp Wail Whine"),
               ("Pad", "Warm Slow Wide Dark Haze Velvet Dream Drift Cloud Amber Vapor Dusk Glow Mist Choir String"),
               ("Brass", "Stab Soft Fat Bold Rise Funk Big Bite Rich Poly Duo Slow Warm Wide Hard Blat"),
               ("Sync", "Hard Soft Sweep Razor Tear Laser Bite Vowel Edge Metal Zing Rip Buzz Glass Wild Sting"),
               ("Pluck", "Soft Harp Drop Pop Ping Bell Wood Dry Wet Echo Bit Twin Tick Snap Thud Dark"),
               ("Seq", "Acid Arp Pulse Bubble Motor Tick Runner Looper Gated Octave Trance Techno Robot Engine "
                       "Ripple Steps"),
               ("Sweep", "Rise Fall Wind Tide Wave Slow Deep Jet Gust Haze Tilt Arc Surf Dust Far Glow")),
    # Electric keyboards: tine and reed pianos, clavs and FM keys, with a
    # sustain pedal curve and a drive-and-modulation insertion.
    "KM": bank(("Tine", "Soft Warm Bark Bell Glass Silk Lush Pure Gold Round Phase Trem Amp Dusty Lite Bite"),
               ("Reed", "Soft Warm Growl Bite Funk Soul Buzz Bark Dirty Amp Trem Phase Wah Smoky Raw Honk"),
               ("FM EP", "Pure Bell Soft Hard Cool Ice Tine Pop 80s Lite Duo Wide Warm Dark Thin Gold"),
               ("Clav", "Funk Wah Muted Pluck Snap Phase Dirty Amp Dry Tight Chick Bite Pop Flip Twang Click"),
               ("Keys", "Stage Combo Duo Split Layer Piano Pad Str Organ Synth Bell Glass Soft Warm Pop Soul"),
               ("Bell", "Tine Glass Music Dream Star Ice Chime Toy Clear Pure Soft Gold Night Snow Echo Sweet"),
               ("Trem", "Pan Slow Fast Deep Wide Soft Warm Swirl Sway Pulse Amp Lazy Surf Dusty Vibe Wave"),
               ("Drive", "Amp Fuzz Grit Tube Hot Dirt Rock Blue Raw Edge Bite Heat Burn Clip Soul Fat")),
    # Drum kits: multi-sampled acoustic and electronic kits with four
    # selectable notes to tune and place.
    "ZB": bank(("Kit", "Studio Dry Tight Punch Maple Birch Steel Vinyl Deep Crisp Bright Warm Pop Modern Retro Clean"),
               ("Room", "Big Small Wood Stone Loft Attic Hall Barn Club Live Tile Brick Dark Wide Near Far"),
               ("Rock", "Hard Arena Stomp Power Indie Punk Metal Glam Blues Heavy Prog Surf Stone Riff Crash Loud"),
               ("Jazz", "Brush Bebop Swing Cool Combo Trio Club Smoky Latin Ride Soft Late Bop Big Lazy Modal"),
               ("Elec", "Volt Synth Retro Pulse Chip Noise FM Digi Mini Wire Laser Cold Sine Zap Click Bleep"),
               ("Beat", "Boom Dusty Lo-Fi Trap Break House Club Dub Vinyl Tape Crush Chop Loop Skip Lazy Hard"),
               ("Funk", "Tight Ghost Soul Disco Slick Dry Snap Fat Deep Heavy Nu Jazz Rare Dirty Hot Sly"),
               ("Hits", "Orch Stab Big Epic Cine Brass Choir Metal Boom Slam Gong Taiko Thud Crash Noise Riser")),
    # Six-operator FM: carrier and modulator levels and operator feedback.
    "WQ": bank(("EP", "Tine Glass Ballad Crystal Bright Soft Pop Velvet Mellow Chorus Bell Tremolo Digital Classic "
                      "Warm Hard"),
               ("Bell", "Tube Glass Chime Gong Ice Cold Hand Music Star Metal Steel Clock Toy Bowl Ring Clang"),
               ("Bass", "Slap Solid Wood Pluck Synth Thump Round Funk Pick Punch Digi Sine Sub Click Hard Deep"),
               ("Brass", "Stab Horn Soft Bold Fat Sfz Poly Big Bite Blat Rise Fall Duo Wide Warm Hard"),
               ("Organ", "Perc Pipe Jazz Rock Soft Full Reed Tone Pop Bell Flue Wide Thin Fat Hi Low"),
               ("Clav", "Funk Pluck Harp Sharp Muted Snap Digi Bite Pop Thin Wah Spit Buzz Twang Hard Zip"),
               ("Pad", "Glass Bell Choir String Ice Metal Space Cold Halo Digi Drift Star Frost Haze Vapor Silk"),
               ("Lead", "Sharp Reed Flute Pipe Chip Solo Digi Glass Sine Brass Vox Bell Hard Soft Thin Bite")),
    # Hand and world percussion: four tunable notes, each with its own pan,
    # level and effect send.
    "JL": bank(("Conga", "Slap Open Mute Deep High Low Dry Live Soft Hard Trio Duo Son Wood Palm Heel"),
               ("Bongo", "Slap Open Mute High Low Dry Live Soft Hard Duo Son Fast Roll Rim Tip Palm"),
               ("Tabla", "Dry Live Deep Soft Hard Solo Duo Raga Tala Fast Slow High Low Roll Ring Wet"),
               ("Taiko", "Big Deep Rim Hall Dry Live Duo Trio Full Roll Edge Hard Soft War Fast Low"),
               ("Frame", "Deep Low High Dry Live Snap Roll Rim Daf Tar Riq Duo Soft Hard Ring Hand"),
               ("Shake", "Egg Seed Bead Dry Big Fast Slow Soft Hard Loop Duo Trio Sand Rain Tin Cane"),
               ("Bells", "Cow Hand Tiny Low High Gold Tin Iron Toy Ring Pair Duo Soft Hard Dry Wet"),
               ("Gongs", "Wind Tam Bowl Deep Big Low High Dry Hall Soft Hard Roll Dark Gold Pair Duo")),
    # Layered acoustic piano: four layers (hammer, strings, body, release)
    # with their own levels and a pedal curve.
    "GX": bank(("Grand", "Warm Soft Deep Dark Pure Dry Wet Hall Room Jazz Pop Rock Felt Bold Near Far"),
               ("Piano", "Old Tack Pub Home Toy Cafe Worn Tiny Felt Mute Lazy Barn Wood Tin Sun Dim"),
               ("Stage", "Rock Pop Live Club Tour Hard Wide Mono Loud Edge Band Big Mix Funk Soul Gig"),
               ("Pno", "Honky Saloon Bar Stride Boogie Gospel Blues Church Latin Salsa Rag Lounge Jazz Swing Ballad "
                       "Chapel"),
               ("Keys", "Echo Space Trem Tape Lo-Fi Dream Night Rain Glass Wide Dub Haze Cloud Phase Ghost Misty"),
               ["Grand+Str", "Grand+Pad", "Grand+Vox", "Grand+Bell", "Grand+EP", "Grand+Bass", "Grand+Org",
                "Grand+Harp", "Pno+Str", "Pno+Pad", "Pno+Vox", "Pno+Bell", "Pno+Synth", "Pno+Brass", "Pno+Choir",
                "Pno+Flute"],
               ["Bass/Grand", "Bass/Pno", "Bass/Stage", "Sub/Grand", "Fret/Grand", "Cello/Pno", "Str/Grand",
                "Pad/Grand", "Vox/Grand", "Horn/Pno", "Brass/Pno", "Flute/Pno", "Org/Pno", "Harp/Pno", "Synth/Pno",
                "Kit/Pno"],
               ["Harpsi 8ft", "Harpsi 4ft", "Harpsi Duo", "Lute Stop", "Celesta", "Celesta Hi", "Clavichord",
                "Fortepiano", "Spinet", "Virginal", "Dulcimer", "Cimbalom", "Music Box", "Toy Grand", "Prepared",
                "Bell Piano"]),
    # Physically modelled winds: breath pressure, embouchure, tonguing,
    # growl and throat formant drive a bore model.
    "YN": bank(("Sax", "Alto Tenor Bari Sop Smoky Growl Breath Honk Jazz Funk Blues Ballad Bebop Soul Squeal Cool"),
               ("Flute", "Alto Bass Airy Pure Jazz Folk Wood Pan Soft Hot Lip Duo Solo Wide Dark Cool"),
               ("Tpt", "Bright Muted Cup Solo Jazz Latin Shake Fall Soft Lead Growl Bebop Swing Royal Stab Hot"),
               ("Horn", "Hunt Soft Warm Epic Film Solo Duo Quad Noble Open Dark Low Swell Valve Call Far"),
               ("Bone", "Solo Jazz Slide Bass Tenor Muted Growl Soft Warm Big Ska Funk Blues Swing Dark Wah"),
               ["Clarinet", "Clar Jazz", "Clar Dark", "Bass Clar", "Chalumeau", "Oboe Solo", "Oboe Soft", "Eng Horn",
                "Bassoon", "Contra Bsn", "Shawm", "Duduk", "Zurna", "Harmonica", "Melodica", "Bagpipe"],
               ["Pan Pipe", "Shakuhachi", "Bansuri", "Ney Flute", "Quena", "Dizi", "Whistle", "Fife", "Recorder",
                "Ocarina", "Bottle", "Jug Blow", "Didgeridoo", "Fujara", "Kaval", "Xiao"],
               ("Vox", "Breath Hum Choir Throat Growl Chant Aah Ooh Hollow Airy Ghost Spirit Monk Soul Night Angel")),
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
    + [f"Elem {n} Level" for n in range(1, 5)]
    + ["Insertion Level", "Ins A Dry/Wet", "Ins B Dry/Wet"]
)


def _check():
    import effects

    def names(label, items, limit, count=None, unique=True):
        if count is not None:
            assert len(items) == count, (label, len(items))
        for n in items:
            assert 0 < len(n) <= limit, (label, n)
            assert not set(n) & set("[],=&;#\""), (label, n)
            assert n == n.strip() and n.isascii(), (label, n)
        if unique:
            assert len(set(items)) == len(items), (label, [n for n in items if items.count(n) > 1])

    # The wave label shows the number before the name.
    names("WAVES", WAVES, 13, 1024)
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
