#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QtEndian>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// Entry name to record for one parsed description file. The names lie back to
// back in one buffer, the records in one array and the hash slots in another,
// so a file of thousands of keys costs a handful of allocations, not one or two
// per key.
template <typename Record>
class CIniEntryTable {
public:
    // Sizes the table for count entries whose names take about nameBytes.
    void Reserve(qsizetype count, qsizetype nameBytes)
    {
        m_names.reserve(size_t(nameBytes));
        m_entries.reserve(size_t(count));
        size_t slotCount = kFirstSlots;
        while (!Roomy(size_t(count), slotCount))
            slotCount *= 2;
        if (slotCount > m_slots.size())
            Rehash(slotCount);
    }

    // Whether names of size more bytes still fit: names are placed by 32-bit
    // offsets.
    bool HasRoom(qsizetype size) const { return uint64_t(m_names.size()) + uint64_t(size) <= UINT32_MAX; }

    // The hash of a name fed in pieces. It does not depend on where the name
    // was cut, so a section's part is hashed once and each key adds its own
    // few bytes.
    class NameHash {
    public:
        void Add(QByteArrayView piece)
        {
            const char* p = piece.data();
            qsizetype left = piece.size();
            m_size += uint64_t(left);
            for (; left >= 8 && m_tailBytes == 0; left -= 8, p += 8)
                Mix(qFromLittleEndian<quint64>(p));
            for (; left > 0; --left, ++p) {
                m_tail |= uint64_t(uchar(*p)) << (8 * m_tailBytes);
                if (++m_tailBytes == 8) {
                    Mix(m_tail);
                    m_tail = 0;
                    m_tailBytes = 0;
                }
            }
        }

        uint64_t Value() const
        {
            // The finish spreads every byte over the low bits, which pick
            // the slot, and the high bits, which tag it.
            uint64_t hash = (m_hash ^ m_tail ^ (m_size << 56)) * kMultiplier;
            hash ^= hash >> 33;
            hash *= 0xFF51AFD7ED558CCDULL;
            hash ^= hash >> 33;
            return hash;
        }

    private:
        static constexpr uint64_t kMultiplier = 0x9E3779B97F4A7C15ULL;
        void Mix(uint64_t word)
        {
            m_hash = (m_hash ^ word) * kMultiplier;
            m_hash ^= m_hash >> 29;
        }

        uint64_t m_hash = kMultiplier;
        uint64_t m_tail = 0;
        uint64_t m_size = 0;
        unsigned m_tailBytes = 0;
    };

    // A name as its two parts, the first's hash made already.
    struct SplitName {
        QByteArrayView head;
        NameHash headHash;
        QByteArrayView tail;

        uint64_t Hash() const
        {
            NameHash hash = headHash;
            hash.Add(tail);
            return hash.Value();
        }
        bool Is(QByteArrayView name) const
        {
            return name.size() == head.size() + tail.size() && Same(name.first(head.size()), head)
                   && Same(name.sliced(head.size()), tail);
        }
    };

    static NameHash HashOf(QByteArrayView name)
    {
        NameHash hash;
        hash.Add(name);
        return hash;
    }
    static SplitName Whole(QByteArrayView name) { return SplitName{QByteArrayView(), NameHash(), name}; }

    // Stores record under name unless the name is taken; false when it is.
    // The name must have room.
    bool Insert(const SplitName& name, const Record& record)
    {
        if (!Roomy(m_entries.size() + 1, m_slots.size()))
            Rehash(m_slots.empty() ? kFirstSlots : m_slots.size() * 2);
        const uint64_t hash = name.Hash();
        const size_t at = SlotOf(name, hash);
        if (m_slots[at] != 0)
            return false;
        m_entries.push_back(Entry{uint32_t(m_names.size()), record});
        m_names.append(name.head.data(), size_t(name.head.size()));
        m_names.append(name.tail.data(), size_t(name.tail.size()));
        m_slots[at] = Tag(hash) | uint64_t(m_entries.size());
        return true;
    }
    bool Insert(QByteArrayView name, const Record& record) { return Insert(Whole(name), record); }

    // Stores record under name, replacing what the name held.
    void Assign(QByteArrayView name, const Record& record)
    {
        const SplitName whole = Whole(name);
        if (!Insert(whole, record))
            m_entries[EntryOf(m_slots[SlotOf(whole, whole.Hash())])].record = record;
    }

    const Record* Find(const SplitName& name) const
    {
        if (m_slots.empty())
            return nullptr;
        const uint64_t slot = m_slots[SlotOf(name, name.Hash())];
        return slot != 0 ? &m_entries[EntryOf(slot)].record : nullptr;
    }
    const Record* Find(QByteArrayView name) const { return Find(Whole(name)); }

    bool Contains(QByteArrayView name) const { return Find(name) != nullptr; }

private:
    // A large file holds one entry per line: kept small. A name ends where
    // the next entry's begins.
    struct Entry {
        uint32_t nameAt;
        Record record;
    };
    static constexpr size_t kFirstSlots = 16;
    static constexpr uint64_t kIndexBits = 0xFFFFFFFFULL;

    // At most three quarters full: the slots of a large file stay within
    // half the memory that a half-full table takes, and the tag in each slot
    // keeps the longer probe runs cheap.
    static bool Roomy(size_t entries, size_t slotCount) { return entries * 4 <= slotCount * 3; }

    static bool Same(QByteArrayView a, QByteArrayView b)
    {
        return a.empty() || memcmp(a.data(), b.data(), size_t(a.size())) == 0;
    }

    // A slot holds the upper half of its name's hash over the entry number
    // plus one; 0 is a free slot.
    static uint64_t Tag(uint64_t hash) { return hash & ~kIndexBits; }
    static size_t EntryOf(uint64_t slot) { return size_t(slot & kIndexBits) - 1; }

    // The slot that holds name, or the free slot where it would go.
    size_t SlotOf(const SplitName& name, uint64_t hash) const
    {
        const size_t mask = m_slots.size() - 1;
        for (size_t i = size_t(hash) & mask;; i = (i + 1) & mask) {
            const uint64_t slot = m_slots[i];
            if (slot == 0)
                return i;
            if ((slot & ~kIndexBits) != Tag(hash))
                continue;
            if (name.Is(NameOf(EntryOf(slot))))
                return i;
        }
    }

    QByteArrayView NameOf(size_t e) const
    {
        const qsizetype end = e + 1 < m_entries.size() ? qsizetype(m_entries[e + 1].nameAt) : qsizetype(m_names.size());
        const qsizetype at = qsizetype(m_entries[e].nameAt);
        return QByteArrayView(m_names.data() + at, end - at);
    }

    void Rehash(size_t slotCount)
    {
        m_slots.assign(slotCount, 0);
        const size_t mask = slotCount - 1;
        for (size_t e = 0; e < m_entries.size(); ++e) {
            const uint64_t hash = HashOf(NameOf(e)).Value();
            size_t i = size_t(hash) & mask;
            while (m_slots[i] != 0)
                i = (i + 1) & mask;
            m_slots[i] = Tag(hash) | uint64_t(e + 1);
        }
    }

    // Appended once per line of a file: a plain string appends cheapest.
    std::string m_names;
    std::vector<Entry> m_entries;
    std::vector<uint64_t> m_slots;
};
