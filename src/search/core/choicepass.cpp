/*
 * Filters rows against several choices in one pass, caching for each column text whether it
 * passes, so each distinct text is tested once. A row that fails no choice is kept. A row that
 * fails exactly one choice is filed under that choice. A row that fails two or more is dropped,
 * and testing it stops at the second miss.
 */
#include "search/core/choicepass.h"

#include "search/core/filterengine.h"

#include <algorithm>

namespace search {

namespace {

// The verdict on each distinct text of the column, made the first time a row holds it.
class ChoiceTest
{
public:
    ChoiceTest(const ColumnStore *base, const Choice &choice)
    {
        for (const QString &t : choice.texts)
            m_tests.emplace_back(t, choice.tipo, !choice.asValue);
        if (base && choice.col >= 0 && choice.col < base->colCount()) {
            m_cells = &base->column(choice.col);
            m_verdict.assign(m_cells->distinctCount(), -1);
        } else {
            // Without a usable column every row reads as an empty cell, so one verdict computed
            // here serves all rows.
            m_outside = passes(QStringView());
        }
    }

    bool passesRow(int row)
    {
        if (!m_cells)
            return m_outside;
        const uint32_t id = m_cells->id(size_t(row));
        signed char &v = m_verdict[id];
        if (v < 0)
            v = passes(m_cells->text(id)) ? 1 : 0;
        return v != 0;
    }

private:
    bool passes(QStringView cell) const
    {
        return std::any_of(m_tests.begin(), m_tests.end(), [cell](const CellTest &t) { return t.passes(cell); });
    }

    std::vector<CellTest> m_tests;
    const TextColumn *m_cells = nullptr;
    std::vector<signed char> m_verdict;
    bool m_outside = false;
};

} // namespace

ChoicePass applyChoices(const ColumnStore *base, const std::vector<int> &rows, const std::vector<Choice> &choices)
{
    ChoicePass out;
    out.missedOnlyBy.resize(choices.size());
    std::vector<ChoiceTest> tests;
    tests.reserve(choices.size());
    for (const Choice &c : choices)
        tests.emplace_back(base, c);
    out.kept.reserve(rows.size());
    for (const int r : rows) {
        size_t missedBy = 0;
        int misses = 0;
        // Two misses already rule a row out of every list: with misses at choices 0 and 2, choice
        // 3 is never tested.
        for (size_t j = 0; j < tests.size() && misses < 2; ++j) {
            if (!tests[j].passesRow(r)) {
                ++misses;
                missedBy = j;
            }
        }
        if (misses == 0)
            out.kept.push_back(r);
        else if (misses == 1)
            out.missedOnlyBy[missedBy].push_back(r);
    }
    return out;
}

} // namespace search
