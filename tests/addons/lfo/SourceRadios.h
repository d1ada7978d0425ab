#pragma once

// The source radios of a controller set's strip once init has renumbered
// FC1 and FC2 and taken RB out: stem, value sent and place in the strip.
struct SourceRadio {
    const char* stem;
    int value;
    int x;
};

inline constexpr SourceRadio kSourceRadiosAfterInit[] = {
    {"FS", 5, 0},
    {"FC1", 6, 24},
    {"FC2", 4, 48},
    {"BC", 7, 72},
    {"AT", 3, 96},
    {"PB", 0, 120},
    {"MW", 1, 144},
    {"AS1", 8, 168},
    {"AS2", 9, 192},
};
