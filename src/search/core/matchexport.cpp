/*
 * Writes the grid's rows to a .csv or an .xlsx through a QSaveFile, so the target is replaced only
 * on commit. exportMatches first checks the sheet limits for .xlsx, then opens the save file and
 * either hands it to writeCsv or has writeXlsx build the workbook in a temporary folder and copies
 * it in with copyInto. Any failure cancels the save file and leaves an error text in the outcome;
 * writeFailure explains failures tied to the target's folder or to the final replacement.
 */
#include "search/core/matchexport.h"

#include "catalogue/core/celltext.h"
#include "search/core/filterengine.h"
#include "search/core/matchexport_writers.h"
#include "util/core/cellmarkup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

#include <algorithm>

namespace search {

ExportTarget exportTarget(const QString &chosen)
{
    // The suffix is compared lowercased, so "Lista.CSV" becomes a text file, while "lista.ods"
    // becomes "lista.ods.xlsx".
    const QString suffix = QFileInfo(chosen).suffix().toLower();
    if (suffix == QLatin1String("csv") || suffix == QLatin1String("txt"))
        return {chosen, ExportFormat::Csv};
    if (suffix == QLatin1String("xlsx"))
        return {chosen, ExportFormat::Xlsx};
    return {chosen + QStringLiteral(".xlsx"), ExportFormat::Xlsx};
}

std::optional<double> exportedNumber(QStringView marked, const QLocale &locale)
{
    const std::optional<double> v = leadingNumber(marked);
    // Writing the number back and comparing it with the text keeps texts whose spelling the
    // workbook would change: "007" reads 7, which would not write back as "007", so it stays a
    // text.
    if (!v || wb::numberText(*v, locale) != marked)
        return std::nullopt;
    return v;
}

char csvSeparator(const QLocale &locale)
{
    return locale.decimalPoint() == QLatin1String(",") ? ';' : ',';
}

namespace exporting {

QString writeError(const QString &reason)
{
    return QStringLiteral("scrittura non riuscita, forse per il disco pieno (") + reason + u')';
}

markup::Shown shownText(QStringView marked)
{
    // Most texts hold nothing that could be a marker, and need no reading.
    const bool plain = std::none_of(marked.begin(), marked.end(),
                                    [](QChar ch) { return ch == u'[' || ch == u'$' || ch == u'#'; });
    return plain ? markup::Shown{marked.toString(), {}} : markup::parse(marked, markup::Lines::Kept);
}

QString shownTitle(const ExportColumns &table, size_t i)
{
    return markup::title(table.SG.title(table.columns[i]));
}

} // namespace exporting

namespace {

// Why a file that was being written could not take its place.
QString writeFailure(const QSaveFile &f)
{
    // A folder taken away meanwhile: the file written aside went with it.
    const QString folder = QFileInfo(f.fileName()).absolutePath();
    if (!QFileInfo(folder).isDir())
        return QStringLiteral("la cartella [") + QDir::toNativeSeparators(folder)
               + QStringLiteral("] non c'è più, tolta o spostata durante l'esportazione");
    // RenameError comes from commit, when the finished file cannot replace the target.
    if (f.error() == QFileDevice::RenameError)
        return QStringLiteral("impossibile sostituire il file, forse aperto in un altro programma (")
               + f.errorString() + u')';
    return exporting::writeError(f.errorString());
}

// The workbook written aside by the writer, copied into the file that replaces the target.
bool copyInto(const QString &from, QSaveFile &to, QString *error)
{
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly)) {
        *error = in.errorString();
        return false;
    }
    QByteArray block;
    // Copies in blocks of 1 << 20 bytes (1 MiB) until read returns an empty block; a write shorter
    // than its block stops the copy with the save file's reason.
    while (!(block = in.read(1 << 20)).isEmpty()) {
        if (to.write(block) != block.size()) {
            *error = writeFailure(to);
            return false;
        }
    }
    return true;
}

} // namespace

namespace exporting {

void rowsDone(const ExportProgress &progress, int row, int rows, double from, double to)
{
    // With 10000 rows going from 0 to 1, progress is told at rows 4096 and 8192 as 0.4096 and
    // 0.8192; max(rows, 1) keeps the division away from zero.
    constexpr int Every = 4096;
    if (progress && row % Every == 0)
        progress(from + (to - from) * double(row) / double(std::max(rows, 1)));
}

} // namespace exporting

ExportOutcome exportMatches(const ExportColumns &table, const ExportTarget &target, const QLocale &locale,
                            const ExportProgress &progress)
{
    ExportOutcome out;
    // rowCount includes the title row, so the limit leaves room for MaxSheetRows - 1 articles, as
    // the message says.
    if (target.format == ExportFormat::Xlsx
        && (table.SG.rowCount() > exporting::MaxSheetRows || table.columns.size() > size_t(exporting::MaxSheetColumns))) {
        out.error = QStringLiteral("un foglio .xlsx contiene al massimo %1 articoli e %2 colonne: esportali in un file .csv")
                        .arg(exporting::MaxSheetRows - 1)
                        .arg(exporting::MaxSheetColumns);
        return out;
    }
    QSaveFile file(target.path);
    // Unbuffered: the writers hand over large blocks, and a failed write keeps the system's reason.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        out.error = QStringLiteral("impossibile creare il file (") + file.errorString() + u')';
        return out;
    }
    bool written = false;
    if (target.format == ExportFormat::Csv) {
        written = exporting::writeCsv(table, file, locale, &out.error, progress);
    } else {
        // The scratch folder and the workbook in it are removed when `scratch` goes out of scope,
        // after the copy.
        QTemporaryDir scratch;
        if (!scratch.isValid()) {
            out.error = QStringLiteral("impossibile creare una cartella nella cartella temporanea [")
                        + QDir::toNativeSeparators(QDir::tempPath()) + QStringLiteral("] (") + scratch.errorString() + u')';
            return out;
        }
        const QString aside = scratch.filePath(QStringLiteral("articoli.xlsx"));
        // copyInto runs only when writeXlsx succeeded; the whole outcome goes to the writer so it
        // can set both the error and cutTexts.
        written = exporting::writeXlsx(table, aside, scratch.path(), locale, out, progress)
                  && copyInto(aside, file, &out.error);
    }
    if (!written) {
        // Dropping the half-written file leaves any file already at the target as it was.
        file.cancelWriting();
        return out;
    }
    if (!file.commit()) {
        out.error = writeFailure(file);
        return out;
    }
    out.ok = true;
    // One less than rowCount, for the title row.
    out.articles = table.SG.rowCount() - 1;
    return out;
}

} // namespace search
