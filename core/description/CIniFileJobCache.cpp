#include "core/description/CIniFileJobCache.h"

#include <QFile>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string>

namespace {

// Lives as long as the core library: created at load, emptied at unload.
struct Cache {
    QMutex mutex;
    QHash<QString, std::shared_ptr<const CIniFileJobCache::Parse>> entries;
};

Cache& cache()
{
    static Cache instance;
    return instance;
}

// Lines are delivered in pieces of at most 511 characters, LF included.
constexpr qsizetype kLinePiece = 511;
// A guess at the length of a section name, for sizing the names of a file's
// entries once.
constexpr qsizetype kTypicalSectionName = 16;
// Room for the number an entry name may start with.
constexpr qsizetype kNumberRoom = 16;

const char* findChar(const char* begin, const char* end, char c)
{
    return static_cast<const char*>(memchr(begin, c, size_t(end - begin)));
}

// Counted a line at a time: counting byte by byte cost three instructions
// a byte, more than the parse's own scan of a line.
qsizetype countLines(const char* begin, const char* end)
{
    qsizetype lines = 1;
    for (const char* lf = findChar(begin, end, '\n'); lf; lf = findChar(lf + 1, end, '\n'))
        ++lines;
    return lines;
}

// Names are made in a std::string: it keeps its storage when cleared, and
// appending to it costs a copy and no more.
void append(std::string& out, QByteArrayView text)
{
    out.append(text.data(), size_t(text.size()));
}

void appendNumber(std::string& out, int n)
{
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    out.append(digits, end);
}

QByteArrayView view(const std::string& name)
{
    return QByteArrayView(name.data(), qsizetype(name.size()));
}

// Makes in out the name of occurrence n of a key, "<n>[section]key" (no
// number for the first).
void entryName(std::string& out, int n, QByteArrayView section, QByteArrayView key)
{
    out.clear();
    if (n > 0)
        appendNumber(out, n);
    append(out, section);
    append(out, key);
}

// "[name]"
std::string bracketedName(QByteArrayView name)
{
    std::string out;
    out.reserve(size_t(name.size()) + 2);
    out += '[';
    append(out, name);
    out += ']';
    return out;
}

// Makes in out the bracketed name of occurrence n of a section, "[n][name]"
// (no number for the first).
void sectionName(std::string& out, int n, QByteArrayView bracketed)
{
    out.clear();
    if (n > 0) {
        out += '[';
        appendNumber(out, n);
        out += ']';
    }
    append(out, bracketed);
}

CIniFileJobCache::Section Select(QByteArrayView name)
{
    return CIniFileJobCache::Section{name.toByteArray(), CIniFileJobCache::Entries::HashOf(name)};
}

} // namespace

std::shared_ptr<const CIniFileJobCache::Parse> CIniFileJobCache::GetCacheEntry(const QString& path)
{
    Cache& c = cache();
    QMutexLocker lock(&c.mutex);
    auto it = c.entries.constFind(path);
    if (it != c.entries.constEnd())
        return it.value();
    std::shared_ptr<Parse> parse = std::make_shared<Parse>();
    if (!ReadFile(path, *parse))
        parse.reset();
    c.entries.insert(path, parse);
    return parse;
}

void CIniFileJobCache::Forget(const QString& path)
{
    Cache& c = cache();
    const QMutexLocker lock(&c.mutex);
    c.entries.remove(path);
}

bool CIniFileJobCache::ReadFile(const QString& path, Parse& parse)
{
    QFile file(path);
    // Values are placed by 32-bit offsets.
    if (!file.open(QIODevice::ReadOnly) || file.size() > qint64(UINT32_MAX))
        return false;
    parse.text = file.readAll();
    const char* const data = parse.text.constData();
    const qsizetype total = parse.text.size();
    // Most lines are entries, and an entry's name is its section's name and
    // its key: sizing the table once spares its rehashing.
    const qsizetype lines = countLines(data, data + total);
    parse.entries.Reserve(lines, total + lines * kTypicalSectionName);

    int counter = 0;
    Section section;
    std::string name;
    // A name's next number to try when it repeats: every lower one is taken,
    // so k repeats cost k tries, not k squared over two. Sections and keys
    // count apart: an empty key's name is its section's, and the section's
    // repeats must not start after that key's.
    QHash<QByteArray, int> sectionRepeats;
    QHash<QByteArray, int> keyRepeats;
    qsizetype pos = 0;
    while (pos < total) {
        const char* lineBegin = data + pos;
        const qsizetype limit = std::min(kLinePiece, total - pos);
        const char* lf = findChar(lineBegin, lineBegin + limit, '\n');
        const qsizetype length = lf ? (lf - lineBegin) + 1 : limit;
        pos += length;
        const char* const lineEnd = lineBegin + length;
        ++counter;
        // The most a line adds to the names: the record of the section it
        // ends and its own name, or at the file's end its own name and its
        // section's record.
        if (!parse.entries.HasRoom(2 * section.name.size() + length + kNumberRoom))
            return false;

        const char* open = findChar(lineBegin, lineEnd, '[');
        // Most lines are entries without brackets.
        const char* close = open ? findChar(lineBegin, lineEnd, ']') : nullptr;
        const char* semicolon = findChar(lineBegin, lineEnd, ';');
        if (open && close && (!semicolon || semicolon > close)) {
            if (!section.name.isEmpty())
                parse.entries.Assign(section.name, ItemData{counter, 0, 0});
            const char* nameEnd = close > open ? close : findChar(open, lineEnd, ']');
            const QByteArrayView bracketed(open, nameEnd ? nameEnd - open + 1 : lineEnd - open);
            sectionName(name, 0, bracketed);
            if (parse.entries.Contains(view(name))) {
                int& next = sectionRepeats[QByteArray(name.data(), qsizetype(name.size()))];
                for (next = std::max(next, 1);; ++next) {
                    sectionName(name, next, bracketed);
                    if (!parse.entries.Contains(view(name)))
                        break;
                }
            }
            section = Select(view(name));
            continue;
        }

        const char* equals = findChar(lineBegin, lineEnd, '=');
        if (section.name.isEmpty() || !equals || (semicolon && semicolon < equals))
            continue;
        const char* valueBegin = equals + 1;
        const char* valueEnd = lineEnd;
        // The ";" found above is the line's first, so it is the one after the "=".
        for (const char* stop : {semicolon, findChar(valueBegin, lineEnd, '\t'), findChar(valueBegin, lineEnd, '\r')})
            valueEnd = stop && stop < valueEnd ? stop : valueEnd;
        const QByteArrayView key(lineBegin, equals - lineBegin);
        const ItemData item{counter, uint32_t(valueBegin - data), uint32_t(valueEnd - valueBegin)};
        if (!parse.entries.Insert(section.Key(key), item)) {
            entryName(name, 0, section.name, key);
            int& next = keyRepeats[QByteArray(name.data(), qsizetype(name.size()))];
            for (next = std::max(next, 1);; ++next) {
                entryName(name, next, section.name, key);
                if (parse.entries.Insert(view(name), item))
                    break;
            }
        }
    }
    // The last section's record ends at the file's last line; a file without
    // sections has no lines to count.
    if (!section.name.isEmpty()) {
        parse.entries.Assign(section.name, ItemData{counter, 0, 0});
        parse.lineCount = counter;
    }
    return true;
}

bool CIniFileJobCache::HasSection(const Parse& parse, QByteArrayView name, QByteArrayView after, Section& current)
{
    const std::string bracketed = bracketedName(name);
    if (after.isEmpty()) {
        if (!parse.entries.Contains(view(bracketed)))
            return false;
        current = Select(view(bracketed));
        return true;
    }
    const ItemData* anchor = parse.entries.Find(view(bracketedName(after)));
    std::string candidate;
    if (!anchor)
        return false;
    for (int n = 0;; ++n) {
        sectionName(candidate, n, view(bracketed));
        const ItemData* item = parse.entries.Find(view(candidate));
        if (!item)
            return false;
        if (item->line >= anchor->line) {
            current = Select(view(candidate));
            return true;
        }
    }
}

const CIniFileJobCache::ItemData* CIniFileJobCache::GetItem(const Parse& parse, const Section& current,
                                                            QByteArrayView key, int n, std::string& name)
{
    for (int k = n < 0 ? 0 : n; k > 0; --k) {
        entryName(name, k, current.name, key);
        if (const ItemData* item = parse.entries.Find(view(name)))
            return item;
    }
    return parse.entries.Find(current.Key(key));
}
