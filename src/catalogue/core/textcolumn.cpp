/*
 * Keeps a column's cells as ids into a dictionary of distinct texts, with an open-addressing hash
 * table over those texts. Each table slot is a 64-bit entry: the high half of the text's hash
 * above and its id below, and zero means free. intern() grows the table to stay at most half full,
 * probes it, and on a miss appends the text to m_chars and a new end offset to m_offsets. find()
 * uses the table while it exists and otherwise walks the dictionary. pruneUnused, shrinkToFit and
 * clear drop the table, and the next intern rebuilds it by hashing every text again.
 */
#include "catalogue/core/textcolumn.h"

#include <QHash>

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>
#include <vector>

uint64_t TextColumn::hashOf(QStringView s)
{
    // A fixed seed: the table is private, and a fixed layout keeps runs repeatable.
    // Mixed, so that every bit of the high half counts.
    return uint64_t(qHash(s, size_t(0))) * 0x9E3779B97F4A7C15ull;
}

TextColumn::TextColumn(size_t maxTextUnits) : m_maxUnits(std::min(maxTextUnits, MaxTextUnits))
{
    // Two zeros make id 0 the empty span [0, 0), so a new column already counts one distinct text.
    m_offsets.push_back(0);
    m_offsets.push_back(0);
}

bool TextColumn::equals(uint32_t id, QStringView s) const
{
    const uint32_t begin = m_offsets[id];
    const uint32_t end = m_offsets[id + 1];
    // Comparing lengths first skips the memcmp for most mismatches.
    return size_t(end - begin) == size_t(s.size())
           && std::memcmp(m_chars.data() + begin, s.data(), size_t(s.size()) * sizeof(char16_t)) == 0;
}

void TextColumn::place(uint64_t entry)
{
    const size_t mask = m_slots.size() - 1;
    size_t i = slotOf(entry);
    // Linear probing, wrapping through the power-of-two mask; the loop ends because the table is
    // never full.
    while (m_slots[i] != 0)
        i = (i + 1) & mask;
    m_slots[i] = entry;
}

void TextColumn::rebuildTable(size_t slotCount)
{
    util::PodBuffer<uint64_t> old = std::move(m_slots);
    m_slots.assign(slotCount, 0);
    // For example, 16 slots give countr_zero 4 and m_shift 60, so a slot is chosen by the hash's
    // top four bits.
    m_shift = 64 - unsigned(std::countr_zero(slotCount));
    // With m_shift at least 32, slotOf reads only bits the tag keeps, so old entries are moved
    // without rehashing; past 2^32 slots, or with no old table, every text is hashed again.
    if (!old.empty() && m_shift >= 32) {
        for (const uint64_t entry : old)
            if (entry != 0)
                place(entry);
        return;
    }
    // Starts at 1: the empty text is never stored in the table.
    for (uint32_t id = 1; id < distinctCount(); ++id)
        place((hashOf(text(id)) & TagMask) | id);
}

// The slot holding `s`, or the free slot where it would go. Only a slot whose
// high half of the hash matches is compared text to text.
size_t TextColumn::probe(QStringView s, uint64_t hash) const
{
    const size_t mask = m_slots.size() - 1;
    const uint64_t tag = hash & TagMask;
    for (size_t i = slotOf(hash);; i = (i + 1) & mask) {
        const uint64_t entry = m_slots[i];
        if (entry == 0 || ((entry & TagMask) == tag && equals(uint32_t(entry), s)))
            return i;
    }
}

uint32_t TextColumn::intern(QStringView s)
{
    return s.isEmpty() ? EmptyId : intern(s, hashOf(s));
}

uint32_t TextColumn::intern(QStringView s, uint64_t hash)
{
    if (s.isEmpty())
        return EmptyId;
    // At most half full, so that a probe stays short.
    const size_t wanted = (size_t(distinctCount()) + 1) * 2;
    // For example, 8 distinct texts give wanted 18, which exceeds 16 slots, so the table grows to
    // max(16, 32, bit_ceil(18)) = 32.
    if (wanted > m_slots.size())
        rebuildTable(std::max({size_t(16), m_slots.size() * 2, std::bit_ceil(wanted)}));
    const size_t slot = probe(s, hash);
    if (m_slots[slot] != 0)
        return uint32_t(m_slots[slot]);
    // The limit is checked only after the probe, so a text already known is still returned when
    // storage is full; the subtraction form cannot overflow.
    if (size_t(s.size()) > m_maxUnits - m_chars.size() || distinctCount() >= NoId - 1)
        throw std::length_error("the texts of a catalogue column outgrow their storage");
    const uint32_t id = distinctCount();
    m_chars.append(reinterpret_cast<const char16_t *>(s.utf16()), size_t(s.size()));
    m_offsets.push_back(uint32_t(m_chars.size()));
    // Never zero, since a stored id is at least 1.
    m_slots[slot] = (hash & TagMask) | id;
    return id;
}

void TextColumn::reserveTexts(size_t distinct, size_t units)
{
    distinct = std::min<size_t>(distinct, NoId - 1);
    // For example, 100 distinct texts need bit_ceil(202) = 256 slots.
    const size_t slots = std::bit_ceil((distinct + 1) * 2);
    if (slots > m_slots.size())
        rebuildTable(std::max(size_t(16), slots));
    m_offsets.reserve(distinct + 2);
    m_chars.reserve(std::min(units, m_maxUnits));
}

uint32_t TextColumn::find(QStringView s) const
{
    if (s.isEmpty())
        return EmptyId;
    // No table: never built, or dropped by shrinkToFit, pruneUnused or clear.
    if (m_slots.empty()) {
        for (uint32_t id = 1; id < distinctCount(); ++id)
            if (equals(id, s))
                return id;
        return NoId;
    }
    // probe stops at the matching slot or at the first free one, which reads 0.
    const uint64_t slot = m_slots[probe(s, hashOf(s))];
    return slot != 0 ? uint32_t(slot) : NoId;
}

template <typename Rows>
void TextColumn::appendRowsOf(const TextColumn &other, const Rows &rows)
{
    // Ids of `other` already met, so that each of its texts is looked up once.
    std::vector<uint32_t> mine(other.distinctCount(), NoId);
    // The empty text maps to itself without a lookup.
    mine[EmptyId] = EmptyId;
    m_ids.reserve(m_ids.size() + size_t(rows.size()));
    for (const auto r : rows) {
        const uint32_t theirs = other.m_ids[size_t(r)];
        uint32_t &id = mine[theirs];
        if (id == NoId)
            id = intern(other.text(theirs));
        m_ids.push_back(id);
    }
}

namespace {
// Rows from..to-1 as a range: std::views::iota does not build with clang over
// libstdc++ 12, and the fuzz targets are built with clang.
struct RowRun {
    size_t from, to;
    struct It {
        size_t r;
        size_t operator*() const { return r; }
        It &operator++() { ++r; return *this; }
        bool operator!=(const It &o) const { return r != o.r; }
    };
    It begin() const { return {from}; }
    It end() const { return {to}; }
    size_t size() const { return to - from; }
};
} // namespace

void TextColumn::appendFrom(const TextColumn &other, size_t from, size_t to)
{
    // A to below from gives an empty run instead of a wrapped size.
    appendRowsOf(other, RowRun{from, std::max(from, to)});
}

void TextColumn::appendFrom(const TextColumn &other, std::span<const int> rows)
{
    appendRowsOf(other, rows);
}

size_t TextColumn::replaceText(QStringView from, QStringView to)
{
    const uint32_t f = find(from);
    if (f == NoId)
        return 0;
    // The text of from stays in the dictionary; pruneUnused drops it.
    const uint32_t t = intern(to);
    if (t == f)
        return 0;
    size_t changed = 0;
    for (uint32_t &id : m_ids) {
        if (id == f) {
            id = t;
            ++changed;
        }
    }
    return changed;
}

void TextColumn::pruneUnused()
{
    std::vector<uint32_t> renumber(distinctCount(), NoId);
    renumber[EmptyId] = EmptyId;
    util::PodBuffer<char16_t> chars;
    util::PodBuffer<uint32_t> offsets;
    offsets.push_back(0);
    offsets.push_back(0);
    for (uint32_t &id : m_ids) {
        uint32_t &to = renumber[id];
        if (to == NoId) {
            // The next id is the number of texts kept so far, so ids follow the order in which
            // rows first use them.
            to = uint32_t(offsets.size() - 1);
            const QStringView t = text(id);
            chars.append(reinterpret_cast<const char16_t *>(t.utf16()), size_t(t.size()));
            offsets.push_back(uint32_t(chars.size()));
        }
        id = to;
    }
    m_chars = std::move(chars);
    m_offsets = std::move(offsets);
    // Ids changed, so the old table no longer fits; the next intern finds no table and rehashes
    // every text.
    m_slots.release();
}

void TextColumn::shrinkToFit()
{
    m_slots.release();
    m_chars.shrinkToFit();
    m_offsets.shrinkToFit();
    m_ids.shrinkToFit();
}

void TextColumn::clear()
{
    m_chars.release();
    m_ids.release();
    m_slots.release();
    m_offsets.release();
    // The same two zeros as the constructor, keeping id 0 the empty text; m_shift is set again by
    // the next rebuild.
    m_offsets.push_back(0);
    m_offsets.push_back(0);
}
