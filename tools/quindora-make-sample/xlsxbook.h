#pragma once
// A thin owner of a libxlsxwriter workbook with one sheet, writing SampleCells.
#include "samplecell.h"

#include <QString>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

class XlsxBook
{
public:
    // constantMemory: rows must be written in order; texts become inline strings.
    XlsxBook(const QString &path, const QString &sheetName, bool constantMemory = false);
    ~XlsxBook();
    XlsxBook(const XlsxBook &) = delete;
    XlsxBook &operator=(const XlsxBook &) = delete;

    bool ok() const { return m_book && m_sheet; }
    void write(int row, int col, const SampleCell &cell);
    void setColumnWidth(int col, double width);
    // Writes the file; false with `error` set when it could not be written.
    bool close(QString *error);

private:
    lxw_format *format(const Fragment &f);

    lxw_workbook *m_book = nullptr;
    lxw_worksheet *m_sheet = nullptr;
    lxw_format *m_formats[8] = {};
};
