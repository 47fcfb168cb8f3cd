#pragma once
// A per-column dictionary of the full catalogue, made once per load, so that a
// refresh never sorts or compares texts row by row: every cell of SGDB gets the
// number of its distinct text, and every distinct text the place of its value in
// the locale's case-insensitive order. Texts that are the same value
// (util::SameText) share a place; the collator only orders the places. Tests and
// offered values then walk small integer arrays.
#include "util/core/backgroundrelease.h"
#include "util/core/stringgrid.h"

#include <QCollator>
#include <QString>
#include <cstdint>
#include <vector>

class CatalogueIndex
{
public:
    struct Column
    {
        std::vector<int32_t> cellText;   // per SGDB row: index into `texts`
        std::vector<QString> texts;      // cell texts as read (equal texts usually once)
        std::vector<QString> trimmed;    // the same, trimmed
        std::vector<int32_t> rank;       // per text: place of its value in the order; -1 when left out
        int32_t rankCount = 0;
    };

    // `collator` compares case-insensitively in the user's language.
    void build(const StringGrid &SGDB, const QCollator &collator);
    void clear();
    bool isBuiltFor(const StringGrid &SGDB) const;

    int colCount() const { return int(m_cols.size()); }
    const Column &column(int col) const { return m_cols[size_t(col)]; }

    // One column's dictionary, for a grid that has no index built.
    static void buildColumn(const std::vector<QString> &cells, const QCollator &collator, Column &out);

    // The collator of the user's locale, case-insensitive, numbers as text.
    static QCollator localeCollator();

private:
    std::vector<Column> m_cols;
    BackgroundRelease m_old;
    const StringGrid *m_base = nullptr;
    int m_rows = 0;
};
