#include "core/description/TextNumber.h"

#include <climits>

namespace {

bool isSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

int digitValue(char c, int base)
{
    int value = base;
    if (c >= '0' && c <= '9')
        value = c - '0';
    else if ((c | 0x20) >= 'a' && (c | 0x20) <= 'z')
        value = (c | 0x20) - 'a' + 10;
    return value < base ? value : -1;
}

struct Limit {
    unsigned long cutoff;
    unsigned long cutLimit;
};

// Constant for the two bases the readers use, so no division runs per number.
Limit limitOf(int base)
{
    if (base == 16)
        return {ULONG_MAX / 16, ULONG_MAX % 16};
    if (base == 10)
        return {ULONG_MAX / 10, ULONG_MAX % 10};
    return {ULONG_MAX / unsigned(base), ULONG_MAX % unsigned(base)};
}

} // namespace

TextNumber TextNumber::Read(QByteArrayView text, int base)
{
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end && isSpace(*p))
        ++p;
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-'))
        negative = *p++ == '-';
    // "0x" counts as a prefix only before a digit; otherwise its "0" is the number.
    if (base == 16 && end - p > 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X') && digitValue(p[2], 16) >= 0)
        p += 2;
    TextNumber number;
    // Past cutoff, or at it with a digit past cutLimit, the next digit overflows.
    const unsigned long cutoff = limitOf(base).cutoff;
    const unsigned long cutLimit = limitOf(base).cutLimit;
    const char* const digits = p;
    unsigned long magnitude = 0;
    bool overflow = false;
    for (int digit = 0; p < end && (digit = digitValue(*p, base)) >= 0; ++p) {
        if (magnitude > cutoff || (magnitude == cutoff && unsigned(digit) > cutLimit))
            overflow = true;
        else
            magnitude = magnitude * unsigned(base) + unsigned(digit);
    }
    number.converted = p != digits;
    if (!number.converted)
        return number;
    number.unsignedValue = overflow ? ULONG_MAX : negative ? 0UL - magnitude : magnitude;
    const unsigned long signedLimit = negative ? 0UL - static_cast<unsigned long>(LONG_MIN) : LONG_MAX;
    if (overflow || magnitude > signedLimit)
        number.signedValue = negative ? LONG_MIN : LONG_MAX;
    else
        number.signedValue = negative ? static_cast<long>(0UL - magnitude) : static_cast<long>(magnitude);
    return number;
}
