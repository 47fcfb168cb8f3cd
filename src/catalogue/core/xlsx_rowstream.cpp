#include "catalogue/core/xlsx_rowstream.h"

namespace wb::xlsx {

namespace {
// Rows handed on at once: the sink's work on them is spread over the pool, and the
// bar moves as often.
constexpr size_t Batch = 4096;
// Rows held while the strings are still being read: beyond this the sheet waits for
// them instead of piling its cells up.
constexpr size_t MostWaiting = 4 * Batch;
} // namespace

bool RowStreamer::waitingLong() const
{
    return !m_hasShared && !m_discard && m_rows.size() > MostWaiting;
}

bool RowStreamer::add(RowFragment &&f)
{
    if (m_disordered)
        return false;
    if (m_discard)
        return true;
    m_placer.add(f, uint32_t(m_local.size()), [this](SheetRow &&r) {
        if (m_rows.empty() || m_rows.back().row != r.row) {
            m_rows.push_back(std::move(r));
            return;
        }
        // A row in several pieces: their cells must follow each other.
        std::vector<SheetCell> &cells = m_rows.back().cells;
        if (!cells.empty() && !r.cells.empty() && r.cells.front().col <= cells.back().col)
            m_disordered = true;
        cells.insert(cells.end(), r.cells.begin(), r.cells.end());
    });
    for (const RichText &t : f.inlineTexts)
        m_local.append(t);
    m_disordered = m_disordered || m_placer.unordered();
    return !m_disordered;
}

void RowStreamer::sharedReady(uint32_t count)
{
    m_shared = count;
    m_hasShared = true;
}

bool RowStreamer::flush(bool all, double done)
{
    if (!m_hasShared || m_disordered || m_discard)
        return true;
    const size_t n = all ? m_rows.size() : (m_rows.size() > Batch ? m_rows.size() - 1 : 0);
    if (n == 0)
        return true;
    // What points past the strings is no cell, as a sheet read whole has it.
    for (size_t i = 0; i < n; ++i)
        std::erase_if(m_rows[i].cells, [this](const SheetCell &c) {
            return c.cell.kind == CellKind::Empty
                   || (c.cell.kind == CellKind::Text && !(c.cell.text & InlineText) && c.cell.text >= m_shared);
        });
    if (!m_sink.rows(std::span<const SheetRow>(m_rows.data(), n), m_local, InlineText, done))
        return false;
    // The last row stays, with its own strings.
    MarkedTexts local;
    if (n < m_rows.size()) {
        SheetRow &last = m_rows.back();
        for (SheetCell &c : last.cells)
            if (c.cell.kind == CellKind::Text && (c.cell.text & InlineText)) {
                const uint32_t at = uint32_t(local.size());
                local.append(m_local.at(c.cell.text & ~InlineText));
                c.cell.text = InlineText | at;
            }
        m_rows.front() = std::move(last);
    }
    m_rows.resize(m_rows.size() - n);
    m_local = std::move(local);
    return true;
}

} // namespace wb::xlsx
