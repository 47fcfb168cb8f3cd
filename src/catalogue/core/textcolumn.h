#pragma once
// One catalogue column, dictionary-encoded. Each distinct text is kept once, all of
// them one after the other in a single UTF-16 block, numbered in the order they were
// first met; every cell is the 32-bit number (id) of its text. Id 0 is always the
// empty text, so new rows are empty without a lookup. A million cells cost four
// megabytes plus their distinct texts, where a QString per cell costs several times
// that, and equal cells compare as equal numbers.
//
// Texts are handed out as views into the block: a view stays valid until the column
// next gains a text (intern, append, set, ...), is pruned, shrunk or cleared.
// A column may be filled by one thread while other threads fill other columns;
// reading (const calls) is safe from any number of threads while nobody writes.
#include "util/core/podbuffer.h"

#include <QString>
#include <QStringView>

#include <cstdint>
#include <limits>
#include <span>

class TextColumn
{
public:
    static constexpr uint32_t EmptyId = 0;
    static constexpr uint32_t NoId = std::numeric_limits<uint32_t>::max();
    // The block is addressed by 32-bit offsets.
    static constexpr size_t MaxTextUnits = std::numeric_limits<uint32_t>::max();

    TextColumn() : TextColumn(MaxTextUnits) {}
    // A column whose distinct texts may hold at most `maxTextUnits` UTF-16 units in all.
    explicit TextColumn(size_t maxTextUnits);

    // --- the dictionary ---
    // Distinct texts, the empty text included.
    uint32_t distinctCount() const { return uint32_t(m_offsets.size() - 1); }
    // UTF-16 units of all the distinct texts.
    size_t unitCount() const { return m_chars.size(); }
    QStringView text(uint32_t id) const
    {
        return QStringView(m_chars.data() + m_offsets[id], qsizetype(m_offsets[id + 1] - m_offsets[id]));
    }
    QString string(uint32_t id) const { return text(id).toString(); }
    // The id of `s`, adding it to the dictionary when new. Throws std::length_error
    // when the column's texts would outgrow their block.
    uint32_t intern(QStringView s);
    // The same with `hash` == hashOf(s), worked out beforehand (on another thread).
    uint32_t intern(QStringView s, uint64_t hash);
    // The hash a text is looked up by.
    static uint64_t hashOf(QStringView s);
    // Room for `distinct` texts of `units` UTF-16 units in all, so that interning
    // them neither rebuilds the lookup table nor moves the texts.
    void reserveTexts(size_t distinct, size_t units);
    // Brings the place where a text of this hash is looked up into the cache, ahead
    // of the intern() that looks there.
    void prefetch(uint64_t hash) const
    {
        if (!m_slots.empty())
            __builtin_prefetch(m_slots.data() + slotOf(hash));
    }
    // The id of `s`, or NoId. Quick while the lookup table is kept (until
    // shrinkToFit or pruneUnused), a walk over the dictionary afterwards.
    uint32_t find(QStringView s) const;

    // --- the cells ---
    size_t size() const { return m_ids.size(); }
    uint32_t id(size_t row) const { return m_ids[row]; }
    QStringView textAt(size_t row) const { return text(m_ids[row]); }
    std::span<const uint32_t> ids() const { return {m_ids.data(), m_ids.size()}; }

    void append(QStringView s) { m_ids.push_back(intern(s)); }
    void appendId(uint32_t id) { m_ids.push_back(id); }
    void set(size_t row, QStringView s) { m_ids[row] = intern(s); }
    void setId(size_t row, uint32_t id) { m_ids[row] = id; }
    // Rows added are empty; rows dropped leave their texts in the dictionary.
    void resize(size_t rows) { m_ids.resize(rows, EmptyId); }
    void reserve(size_t rows) { m_ids.reserve(rows); }
    // Appends the cells of rows [from, to) of `other`, looking each of their distinct
    // texts up once.
    void appendFrom(const TextColumn &other, size_t from, size_t to);
    // The same for the given rows of `other`, in that order.
    void appendFrom(const TextColumn &other, std::span<const int> rows);

    // Every cell reading `from` reads `to` afterwards; returns how many changed.
    size_t replaceText(QStringView from, QStringView to);
    // Drops the texts no cell uses and numbers the rest in the order of the rows, as
    // if the column had been filled afresh from its cells.
    void pruneUnused();
    // Drops the lookup table and spare room once the column is complete; a later
    // intern builds the table again.
    void shrinkToFit();
    // No rows and only the empty text; the memory goes back at once.
    void clear();

    // Memory held, in bytes.
    size_t bytes() const { return m_chars.bytes() + m_offsets.bytes() + m_ids.bytes() + m_slots.bytes(); }

private:
    template <typename Rows>
    void appendRowsOf(const TextColumn &other, const Rows &rows);
    size_t probe(QStringView s, uint64_t hash) const;
    bool equals(uint32_t id, QStringView s) const;
    void rebuildTable(size_t slotCount);
    // A slot holds the high half of its text's hash above the text's id. The table
    // is picked by the hash's highest bits, so while it has at most 2^32 slots a
    // slot's place follows from its own high half, and the table grows without
    // hashing a text again.
    static constexpr uint64_t TagMask = ~uint64_t(0) << 32;
    size_t slotOf(uint64_t hash) const { return size_t(hash >> m_shift); }
    void place(uint64_t entry);

    util::PodBuffer<char16_t> m_chars;   // every distinct text, one after the other
    util::PodBuffer<uint32_t> m_offsets; // text id starts at m_offsets[id], ends at m_offsets[id + 1]
    util::PodBuffer<uint32_t> m_ids;     // per row
    util::PodBuffer<uint64_t> m_slots;   // open addressing: the text's hash above, its id below; 0 is free
    unsigned m_shift = 64;
    size_t m_maxUnits;
};
