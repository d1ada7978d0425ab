#pragma once

#include <QByteArray>
#include <QByteArrayView>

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

    // Stores record under name unless the name is taken; false when it is.
    // The name must have room.
    bool Insert(QByteArrayView name, const Record& record)
    {
        if (!Roomy(m_entries.size() + 1, m_slots.size()))
            Rehash(m_slots.empty() ? kFirstSlots : m_slots.size() * 2);
        const uint64_t hash = Hash(name);
        const size_t at = SlotOf(name, hash);
        if (m_slots[at] != 0)
            return false;
        m_entries.push_back(Entry{uint32_t(m_names.size()), record});
        m_names.append(name.data(), size_t(name.size()));
        m_slots[at] = Tag(hash) | uint64_t(m_entries.size());
        return true;
    }

    // Stores record under name, replacing what the name held.
    void Assign(QByteArrayView name, const Record& record)
    {
        if (!Insert(name, record))
            m_entries[EntryOf(m_slots[SlotOf(name, Hash(name))])].record = record;
    }

    const Record* Find(QByteArrayView name) const
    {
        if (m_slots.empty())
            return nullptr;
        const uint64_t slot = m_slots[SlotOf(name, Hash(name))];
        return slot != 0 ? &m_entries[EntryOf(slot)].record : nullptr;
    }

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

    // Eight bytes at a time, each word mixed in with a multiply: names that
    // differ only in a row number at their end still spread.
    static uint64_t Hash(QByteArrayView name)
    {
        constexpr uint64_t kMultiplier = 0x9E3779B97F4A7C15ULL;
        uint64_t hash = uint64_t(name.size()) * kMultiplier;
        const char* p = name.data();
        for (qsizetype left = name.size(); left > 0; left -= 8, p += 8) {
            uint64_t word = 0;
            memcpy(&word, p, size_t(left < 8 ? left : 8));
            hash = (hash ^ word) * kMultiplier;
            hash ^= hash >> 29;
        }
        return hash;
    }

    // A slot holds the upper half of its name's hash over the entry number
    // plus one; 0 is a free slot.
    static uint64_t Tag(uint64_t hash) { return hash & ~kIndexBits; }
    static size_t EntryOf(uint64_t slot) { return size_t(slot & kIndexBits) - 1; }

    // The slot that holds name, or the free slot where it would go.
    size_t SlotOf(QByteArrayView name, uint64_t hash) const
    {
        const size_t mask = m_slots.size() - 1;
        for (size_t i = size_t(hash) & mask;; i = (i + 1) & mask) {
            const uint64_t slot = m_slots[i];
            if (slot == 0)
                return i;
            if ((slot & ~kIndexBits) != Tag(hash))
                continue;
            if (NameOf(EntryOf(slot)) == name)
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
            const uint64_t hash = Hash(NameOf(e));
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
