/*
 * Wraps a QString in a string object behind CFStringRef: text is decoded once on creation, then
 * read back as UTF-16 units by length and range.
 */
#include "platform/corefoundation/CFString.h"
#include "platform/corefoundation/CFObject.h"

#include <cstring>

static const QString& textOf(CFStringRef string)
{
    return static_cast<const CFStringObject*>(cfObject(string))->text;
}

CFStringRef CFStringCreateWithCString(CFAllocatorRef, const char* text, CFStringEncoding encoding)
{
    if (!text)
        return nullptr;
    QString decoded;
    switch (encoding) {
    case kCFStringEncodingASCII:
        // fromLatin1 would accept bytes above 0x7F, so they are refused here first.
        for (const char* c = text; *c; ++c)
            if (static_cast<unsigned char>(*c) > 0x7F)
                return nullptr;
        decoded = QString::fromLatin1(text);
        break;
    case kCFStringEncodingUTF8:
        decoded = QString::fromUtf8(text);
        break;
    default:
        return nullptr;
    }
    return cfRef<CFStringRef>(new CFStringObject(decoded));
}

// Counts UTF-16 units: a character outside the basic plane counts as 2.
CFIndex CFStringGetLength(CFStringRef string)
{
    return string ? textOf(string).size() : 0;
}

void CFStringGetCharacters(CFStringRef string, CFRange range, UniChar* buffer)
{
    const QString& text = textOf(string);
    // With 5 units of text, location 3 and length 2 pass; length 3 is refused and the buffer stays
    // untouched.
    if (range.location < 0 || range.length < 0 || range.location + range.length > text.size())
        return;
    std::memcpy(buffer, text.utf16() + range.location, sizeof(UniChar) * size_t(range.length));
}
