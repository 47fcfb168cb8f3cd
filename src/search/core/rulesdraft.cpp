/*
 * Drafts a rules table from a loaded catalogue and writes it as a small workbook. draftRules looks
 * at each column's trimmed values to guess a role. The first column of picture file names gets the
 * picture folder, and an all-numeric one gets the "range" keyword. At most two columns of unique
 * values without blanks are marked as code and quick search. writeRulesWorkbook writes those rows
 * under a bold title row, and rulesPathBeside names the file next to the catalogue.
 */
#include "search/core/rulesdraft.h"

#include "search/core/filterengine.h"
#include "util/core/filenames.h"
#include "util/core/strfun.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <xlsxwriter.h>

namespace search {

namespace {

// Picture files as catalogues name them.
bool looksLikePicture(QStringView v)
{
    static const char *const suffixes[] = {".jpg", ".jpeg", ".png", ".gif", ".bmp", ".webp", ".tif", ".tiff"};
    // Suffixes are compared without regard to case, so "FOTO.JPG" counts.
    for (const char *s : suffixes)
        if (v.endsWith(QLatin1String(s), Qt::CaseInsensitive))
            return true;
    return false;
}

struct ColumnLook {
    bool numbers = true;   // every value reads as a number
    bool pictures = true;  // every value names a picture file
    bool codes = true;     // every row has a value, one of its own, without blanks inside
    int values = 0;
};

ColumnLook look(const ColumnStore &g, int c)
{
    ColumnLook k;
    QSet<QString> seen;
    // Row 0 is the title row, so only data rows are looked at.
    for (int r = 1; r < g.rowCount(); ++r) {
        const QString v = util::Trim(g.cell(c, r));
        if (v.isEmpty()) {
            k.codes = false;
            continue;
        }
        ++k.values;
        // A leading number is enough, so "12 mm" still counts as a number.
        k.numbers = k.numbers && leadingNumber(v).has_value();
        k.pictures = k.pictures && looksLikePicture(v);
        // Once a repeat or an inner blank is found, the set is no longer filled; an empty cell
        // also rules codes out.
        if (k.codes) {
            const bool blanks = std::any_of(v.begin(), v.end(), [](QChar ch) { return ch.isSpace(); });
            k.codes = !blanks && !seen.contains(v);
            seen.insert(v);
        }
    }
    // A column with no value is given no role.
    if (k.values == 0)
        k.numbers = k.pictures = k.codes = false;
    return k;
}

} // namespace

std::vector<RulesRow> draftRules(const ColumnStore &catalogue, const QString &pictureDir)
{
    std::vector<RulesRow> rows;
    bool pictureTaken = false;
    int codes = 0;
    for (int c = 0; c < catalogue.colCount(); ++c) {
        RulesRow row;
        row.field = catalogue.cell(c, 0);
        const ColumnLook k = look(catalogue, c);
        // The checks go in this order, so a picture column never gets "range"; a second picture
        // column is treated like any other.
        if (k.pictures && !pictureTaken) {
            row.pictureDir = pictureDir;
            pictureTaken = true;
        } else if (k.numbers) {
            row.keyword = QStringLiteral("range");
        } else if (k.codes && codes < 2) {
            row.code = row.quickSearch = true;
            ++codes;
        }
        rows.push_back(row);
    }
    return rows;
}

bool writeRulesWorkbook(const QString &path, const std::vector<RulesRow> &rows, QString *error)
{
    lxw_workbook *book = workbook_new(util::fileNameBytes(path).constData());
    lxw_worksheet *sheet = book ? workbook_add_worksheet(book, "Regole") : nullptr;
    if (!sheet) {
        if (book)
            workbook_close(book);
        if (error)
            *error = QStringLiteral("impossibile creare il file");
        return false;
    }
    lxw_format *bold = workbook_add_format(book);
    format_set_bold(bold);
    const char *const head[] = {"Campo", "Parola chiave", "Cartella immagini", "Codice", "Ricerca rapida"};
    for (lxw_col_t c = 0; c < 5; ++c) {
        worksheet_write_string(sheet, 0, c, head[c], bold);
        // The field and picture folder columns are 30 characters wide, the rest 16.
        worksheet_set_column(sheet, c, c, c == 0 || c == 2 ? 30 : 16, nullptr);
    }
    const auto text = [&](lxw_row_t r, lxw_col_t c, const QString &s) {
        // Empty texts are left as blank cells; flags are written as "x".
        if (!s.isEmpty())
            worksheet_write_string(sheet, r, c, s.toUtf8().constData(), nullptr);
    };
    lxw_row_t r = 1;
    for (const RulesRow &row : rows) {
        text(r, 0, row.field);
        text(r, 1, row.keyword);
        text(r, 2, row.pictureDir);
        text(r, 3, row.code ? QStringLiteral("x") : QString());
        text(r, 4, row.quickSearch ? QStringLiteral("x") : QString());
        ++r;
    }
    const lxw_error e = workbook_close(book);
    if (e != LXW_NO_ERROR) {
        if (error)
            *error = QString::fromUtf8(lxw_strerror(e));
        return false;
    }
    return true;
}

QString rulesPathBeside(const QString &cataloguePath)
{
    const QFileInfo f(cataloguePath);
    // completeBaseName drops only the last suffix: "listino.v2.xlsx" gives "listino.v2
    // regole.xlsx" in the same folder.
    return f.dir().filePath(f.completeBaseName() + QStringLiteral(" regole.xlsx"));
}

} // namespace search
