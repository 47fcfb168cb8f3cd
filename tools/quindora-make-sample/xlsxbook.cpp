/*
 * Wraps one libxlsxwriter workbook holding one worksheet. The constructor creates both, write()
 * and setColumnWidth() fill the sheet, and close() writes the file and clears the handles. The
 * destructor closes a book that is still open. Bold, italic and underline formats for rich text
 * are made on first use and kept, one per combination.
 */
#include "xlsxbook.h"

#include <xlsxwriter.h>

#include <QByteArray>
#include <QFileInfo>
#include <vector>

XlsxBook::XlsxBook(const QString &path, const QString &sheetName, bool constantMemory)
{
    lxw_workbook_options options{};
    options.constant_memory = constantMemory ? LXW_TRUE : LXW_FALSE;
    options.use_zip64 = LXW_FALSE;
    // libxlsxwriter goes through a temporary file for every rich text: cheaper in
    // memory than on disk.
    static QByteArray tmpdir = QFileInfo("/dev/shm").isWritable() ? QByteArray("/dev/shm") : QByteArray();
    options.tmpdir = tmpdir.isEmpty() ? nullptr : tmpdir.data();
    m_book = workbook_new_opt(path.toLocal8Bit().constData(), &options);
    if (m_book)
        m_sheet = workbook_add_worksheet(m_book, sheetName.toUtf8().constData());
}

XlsxBook::~XlsxBook()
{
    if (m_book)
        close(nullptr);
}

lxw_format *XlsxBook::format(const Fragment &f)
{
    // One bit per style: bold plus italic gives 3 and all three give 7. Key 0 returns null, which
    // means the default format.
    const int key = (f.bold ? 1 : 0) | (f.italic ? 2 : 0) | (f.underline ? 4 : 0);
    if (key == 0)
        return nullptr;
    if (!m_formats[key]) {
        lxw_format *fmt = workbook_add_format(m_book);
        if (f.bold)
            format_set_bold(fmt);
        if (f.italic)
            format_set_italic(fmt);
        if (f.underline)
            format_set_underline(fmt, LXW_UNDERLINE_SINGLE);
        m_formats[key] = fmt;
    }
    return m_formats[key];
}

void XlsxBook::write(int row, int col, const SampleCell &cell)
{
    switch (cell.kind) {
    case SampleCell::Empty:
        break;
    case SampleCell::Number:
        worksheet_write_number(m_sheet, lxw_row_t(row), lxw_col_t(col), cell.number, nullptr);
        break;
    case SampleCell::Text:
        worksheet_write_string(m_sheet, lxw_row_t(row), lxw_col_t(col), cell.text.toUtf8().constData(), nullptr);
        break;
    case SampleCell::Rich: {
        std::vector<QByteArray> texts;
        std::vector<lxw_rich_string_tuple> tuples;
        // The reserves keep both vectors from reallocating while pointers into them are collected.
        texts.reserve(cell.fragments.size());
        tuples.reserve(cell.fragments.size());
        for (const Fragment &f : cell.fragments) {
            texts.push_back(f.text.toUtf8());
            tuples.push_back({format(f), texts.back().data()});
        }
        std::vector<lxw_rich_string_tuple *> list;
        for (auto &t : tuples)
            list.push_back(&t);
        // libxlsxwriter expects the fragment list to end with a null pointer.
        list.push_back(nullptr);
        worksheet_write_rich_string(m_sheet, lxw_row_t(row), lxw_col_t(col), list.data(), nullptr);
        break;
    }
    }
}

void XlsxBook::setColumnWidth(int col, double width)
{
    worksheet_set_column(m_sheet, lxw_col_t(col), lxw_col_t(col), width, nullptr);
}

bool XlsxBook::close(QString *error)
{
    const lxw_error e = workbook_close(m_book);
    // Cleared so the destructor does not close the book a second time.
    m_book = nullptr;
    m_sheet = nullptr;
    if (e != LXW_NO_ERROR && error)
        *error = QString::fromUtf8(lxw_strerror(e));
    return e == LXW_NO_ERROR;
}
