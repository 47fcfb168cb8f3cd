#pragma once
// The rows of a worksheet part handed on to a RowSink while the part is still being
// parsed, in document order and a batch at a time, so that the sheet is never held
// whole as cells. The last row waits until the next fragment shows whether it goes on.
// Rows or cells out of order cannot be put right once handed on: then the stream
// says so, and the sheet is read whole instead.
#include "catalogue/core/markedtexts.h"
#include "catalogue/core/xlsx_rows.h"

namespace wb::xlsx {

class RowStreamer
{
public:
    explicit RowStreamer(RowSink &sink) : m_sink(sink) {}

    // Takes the next fragment's rows; false once a row or a cell came out of order.
    bool add(RowFragment &&f);
    // The sink has the shared strings, `count` of them: rows can go.
    void sharedReady(uint32_t count);
    bool hasShared() const { return m_hasShared; }
    // Values left out below the grid's last row or right of its last column.
    bool pastLastRow() const { return m_placer.pastLastRow(); }
    bool pastLastColumn() const { return m_placer.pastLastColumn(); }
    // So many rows wait for the strings that the reading had better wait for them too.
    bool waitingLong() const;
    // No strings will come (their table cannot be read): rows are dropped as they come.
    void discardRows() { m_discard = true; m_rows.clear(); m_local.clear(); }

    // Hands on the rows that wait, all of them when `all`, otherwise all but the last
    // once there are enough; `done`: how much of the sheet they complete. False when
    // the sink stopped the reading.
    bool flush(bool all, double done);

private:
    RowSink &m_sink;
    RowPlacer m_placer;
    std::vector<SheetRow> m_rows;  // waiting to be handed on
    MarkedTexts m_local;           // the inline strings of the rows waiting
    uint32_t m_shared = 0;
    bool m_hasShared = false;
    bool m_discard = false;
    bool m_disordered = false;
};

} // namespace wb::xlsx
