#include "core/description/CIniFileJobCache.h"

#include <QFile>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include <algorithm>
#include <cstring>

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

const char* findChar(const char* begin, const char* end, char c)
{
    return static_cast<const char*>(memchr(begin, c, size_t(end - begin)));
}

// The name of occurrence n of a key, "<n>[section]key" (no number for the first),
// made in one allocation: the parse makes one per line.
QByteArray entryName(int n, const QByteArray& section, QByteArrayView key)
{
    QByteArray name;
    name.reserve((n > 0 ? 4 : 0) + section.size() + key.size());
    if (n > 0)
        name.append(QByteArray::number(n));
    return name.append(section).append(key);
}

bool contains(const CIniFileJobCache::Parse& parse, const QByteArray& name)
{
    return parse.entries.find(name) != parse.entries.end();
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
    if (!file.open(QIODevice::ReadOnly))
        return false;
    parse.text = file.readAll();
    const char* const data = parse.text.constData();
    const qsizetype total = parse.text.size();
    // Most lines are entries: sizing the table once spares its rehashing.
    parse.entries.reserve(size_t(std::count(data, data + total, '\n')) + 1);

    int counter = 0;
    QByteArray section;
    qsizetype pos = 0;
    while (pos < total) {
        const char* lineBegin = data + pos;
        const qsizetype limit = std::min(kLinePiece, total - pos);
        const char* lf = findChar(lineBegin, lineBegin + limit, '\n');
        const qsizetype length = lf ? (lf - lineBegin) + 1 : limit;
        pos += length;
        const char* const lineEnd = lineBegin + length;
        ++counter;

        const char* open = findChar(lineBegin, lineEnd, '[');
        const char* close = findChar(lineBegin, lineEnd, ']');
        const char* semicolon = findChar(lineBegin, lineEnd, ';');
        if (open && close && (!semicolon || semicolon > close)) {
            if (!section.isEmpty())
                parse.entries[section] = ItemData{counter, QByteArrayView()};
            const char* nameEnd = close > open ? close : findChar(open, lineEnd, ']');
            QByteArray name(open, nameEnd ? nameEnd - open + 1 : lineEnd - open);
            if (contains(parse, name)) {
                QByteArray numbered;
                for (int n = 1;; ++n) {
                    numbered = '[' + QByteArray::number(n) + ']' + name;
                    if (!contains(parse, numbered))
                        break;
                }
                name = numbered;
            }
            section = name;
            continue;
        }

        const char* equals = findChar(lineBegin, lineEnd, '=');
        if (section.isEmpty() || !equals || (semicolon && semicolon < equals))
            continue;
        const char* valueBegin = equals + 1;
        const char* valueEnd = lineEnd;
        for (const char* p = valueBegin; p < lineEnd; ++p) {
            if (*p == '\t' || *p == ';' || *p == '\r') {
                valueEnd = p;
                break;
            }
        }
        const QByteArrayView key(lineBegin, equals - lineBegin);
        const ItemData item{counter, QByteArrayView(valueBegin, valueEnd - valueBegin)};
        // Nothing to do in the body: the condition itself stores the item under the first free name.
        for (int n = 1; !parse.entries.try_emplace(entryName(n - 1, section, key), item).second; ++n) {
        }
    }
    // The last section's record ends at the file's last line; a file without
    // sections has no lines to count.
    if (!section.isEmpty()) {
        parse.entries[section] = ItemData{counter, QByteArrayView()};
        parse.lineCount = counter;
    }
    return true;
}

bool CIniFileJobCache::HasSection(const Parse& parse, const QByteArray& name, const QByteArray& after,
                                  QByteArray& current)
{
    const QByteArray bracketed = '[' + name + ']';
    if (after.isEmpty()) {
        if (!contains(parse, bracketed))
            return false;
        current = bracketed;
        return true;
    }
    auto anchor = parse.entries.find('[' + after + ']');
    if (anchor == parse.entries.end())
        return false;
    const int endLine = anchor->second.line;
    QByteArray candidate = bracketed;
    for (int n = 1;; ++n) {
        auto it = parse.entries.find(candidate);
        if (it == parse.entries.end())
            return false;
        if (it->second.line >= endLine) {
            current = candidate;
            return true;
        }
        candidate = '[' + QByteArray::number(n) + ']' + bracketed;
    }
}

const CIniFileJobCache::ItemData* CIniFileJobCache::GetItem(const Parse& parse, const QByteArray& current,
                                                            const QByteArray& key, int n, QByteArray& name)
{
    for (int k = n < 0 ? 0 : n; k >= 0; --k) {
        // Cut to empty, not cleared: the buffer keeps its storage for the next lookup.
        name.resize(0);
        if (k > 0)
            name.append(QByteArray::number(k));
        auto it = parse.entries.find(name.append(current).append(key));
        if (it != parse.entries.end())
            return &it->second;
    }
    return nullptr;
}
