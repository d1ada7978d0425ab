/*
 * Makes raw byte and character buffers, fills them from hex text or C strings, and compares bytes
 * or turns them into a number. The functions that both allocate and fill stop when the allocation
 * fails, so an answer of 0 comes with a null pointer. HexBytes runs the same hex reader into a
 * QByteArray, which then owns the bytes.
 */
#include "core/description/CMem.h"

#include "core/description/TextNumber.h"

#include <algorithm>
#include <cstring>
#include <new>

int CMem::NewByte(unsigned char*& out, int n)
{
    // A negative n is refused before new sees it; an n of 0 still gives a non-null pointer and
    // answers 1.
    out = n < 0 ? nullptr : new (std::nothrow) unsigned char[n];
    return out ? 1 : 0;
}

int CMem::NewChar(char*& out, int n)
{
    out = n < 0 ? nullptr : new (std::nothrow) char[n];
    return out ? 1 : 0;
}

namespace {

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    // Setting bit 0x20 folds upper case to lower: 'C' (0x43) becomes 'c' (0x63) and yields 12.
    const char lower = char(c | 0x20);
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

// Each pair is exactly two characters of the text, read as one number; two
// hex digits, by far the usual pair, skip the general reader.
void readPair(const char* pair, size_t size, unsigned char& previous)
{
    const int high = hexDigit(pair[0]);
    const int low = size == 2 ? hexDigit(pair[1]) : -1;
    if (high >= 0 && low >= 0) {
        previous = static_cast<unsigned char>(high * 16 + low);
        return;
    }
    const TextNumber number = TextNumber::Read(QByteArrayView(pair, qsizetype(size)), 16);
    if (number.converted)
        previous = static_cast<unsigned char>(number.signedValue);
}

} // namespace

// "0AFF" read into 4 bytes gives 0A FF FF FF; an empty text gives zeros, because previous starts
// at 0.
void CMem::SetByte(QByteArrayView hex, unsigned char* buffer, int n)
{
    const size_t length = size_t(hex.size());
    unsigned char previous = 0;
    for (int i = 0; i < n; ++i) {
        const size_t at = size_t(i) * 2;
        if (at < length)
            readPair(hex.data() + at, at + 1 < length ? 2 : 1, previous);
        buffer[i] = previous;
    }
}

int CMem::NewSetByte(QByteArrayView hex, unsigned char*& out, int n)
{
    if (!NewByte(out, n))
        return 0;
    SetByte(hex, out, n);
    return 1;
}

void CMem::SetChar(const char* source, char* destination, int n)
{
    // With n at 0, size_t(n) - 1 would wrap to a huge count.
    if (n <= 0)
        return;
    strncpy(destination, source ? source : "", size_t(n) - 1);
    destination[n - 1] = '\0';
}

int CMem::NewSetChar(const char* source, char*& out, int n)
{
    if (!NewChar(out, n))
        return 0;
    SetChar(source, out, n);
    return 1;
}

void CMem::DeleteByte(unsigned char* p)
{
    // Kept raw: the readers hold NewByte's arrays as plain pointers and free them here, the documented call.
    delete[] p;
}

QByteArray HexBytes(QByteArrayView hex, int length)
{
    // SetByte writes every byte.
    QByteArray bytes(std::max(0, length), Qt::Uninitialized);
    CMem().SetByte(hex, reinterpret_cast<unsigned char*>(bytes.data()), int(bytes.size()));
    return bytes;
}

bool SameBytes(const QByteArray& stored, const unsigned char* address, int length)
{
    return length >= 0 && stored.size() >= length && memcmp(stored.constData(), address, size_t(length)) == 0;
}

unsigned int ValueOfBytes(const unsigned char* bytes, int len)
{
    unsigned int value = 0;
    // Starting at len - 4 drops the leading bytes: 01 02 03 04 05 gives 0x02030405, while 01 02
    // gives 0x0102, or 258.
    for (int i = std::max(0, len - kMaxValueBytes); i < len; ++i)
        value = value << 8 | bytes[i];
    return value;
}
