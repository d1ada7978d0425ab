#pragma once

#include "core/console_global.h"
#include "core/description/CIniEntryTable.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <memory>
#include <string>

// The process-wide parse cache of the description files: each path is parsed
// once, and a path that failed to open stays unreadable while the core is
// loaded. The cache is guarded by its own mutex; a parse never changes once
// made, so readers share it without a lock.
class CONSOLE_EXPORT CIniFileJobCache {
public:
    // Kept small: a large file holds one per line.
    struct ItemData {
        int line = 0;
        // Where the value lies in the parse's text.
        uint32_t valueAt = 0;
        uint32_t valueSize = 0;
    };
    using Entries = CIniEntryTable<ItemData>;
    struct Parse {
        // Entry name ("[1][voice]", "[common_info]MemSize", "1[list]0") to
        // record; only ever looked up by name, so hashed.
        Entries entries;
        // The file's line count, kept so list sizes are checked without a scan.
        int lineCount = 0;
        // The whole file, which the values lie in.
        QByteArray text;

        QByteArrayView Value(const ItemData& item) const
        {
            return QByteArrayView(text).sliced(item.valueAt, item.valueSize);
        }
    };

    // The section a reader selected: its entry name, hashed once for the
    // keys looked up in it.
    struct Section {
        QByteArray name;
        Entries::NameHash hash;

        // The entry name of key in this section.
        Entries::SplitName Key(QByteArrayView key) const { return Entries::SplitName{name, hash, key}; }
    };

    // The parse of the file at path (parsed on first use), or null when the
    // file could not be opened.
    static std::shared_ptr<const Parse> GetCacheEntry(const QString& path);
    // Drops the parse of path, so the next reader parses the file again;
    // readers that hold it keep it.
    static void Forget(const QString& path);
    // Parses one file; false when it cannot be opened.
    static bool ReadFile(const QString& path, Parse& parse);
    // Selects a section by name ("name" without brackets) and optional
    // "after" constraint; sets current to the section found.
    static bool HasSection(const Parse& parse, QByteArrayView name, QByteArrayView after, Section& current);
    // The value of occurrence n of key in the current section, falling back to
    // lower occurrences; null when missing. name is the caller's buffer for
    // the entry name, kept between lookups so they allocate nothing.
    static const ItemData* GetItem(const Parse& parse, const Section& current, QByteArrayView key, int n,
                                   std::string& name);
};
