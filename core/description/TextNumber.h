#pragma once

#include "core/console_global.h"

#include <QByteArrayView>

// Numbers in description text read as the C library's strtol and strtoul read
// them (leading white space, a sign, for base 16 an optional "0x", then digits;
// what follows is ignored; too large a number gives the type's limit), but
// within the given text and without a locale: the readers convert hundreds of
// thousands of fields per build.
struct CONSOLE_EXPORT TextNumber {
    // False when the text holds no digit where one is due (strtol's "no
    // conversion").
    bool converted = false;
    // The value as strtol (base) gives it.
    long signedValue = 0;
    // The value as strtoul (base) gives it.
    unsigned long unsignedValue = 0;

    static TextNumber Read(QByteArrayView text, int base);
};
