/*
 * Turns the catalogue definition into files. writeCatalogue() puts a title row and one row per
 * article into a single-sheet workbook, and writeRules() lists each column's flags for
 * Config.xlsx. writeSamplePictures() saves a JPEG per article into data/. Each writer stops at the
 * first file it cannot make and leaves an Italian message in *error when error is non-null.
 */
#include "samplewriter.h"

#include "samplecatalogue.h"
#include "samplepictures.h"
#include "xlsxbook.h"

#include <QDir>

namespace {

bool finish(XlsxBook &book, const QString &path, QString *error)
{
    QString why;
    if (book.close(&why))
        return true;
    if (error)
        *error = QString("Impossibile scrivere [%1]: %2").arg(path, why);
    return false;
}

bool cannotCreate(const QString &path, QString *error)
{
    if (error)
        *error = QString("Impossibile creare [%1].").arg(path);
    return false;
}

bool writeCatalogue(const QString &path, const QString &sheet, int rows, bool benchmarkOnly,
                    bool inlineStrings, QString *error)
{
    XlsxBook book(path, sheet, inlineStrings);
    if (!book.ok())
        return cannotCreate(path, error);
    std::vector<const SampleColumn *> cols;
    for (const SampleColumn &c : sampleColumns()) {
        // The benchmark catalogue keeps only columns flagged benchmark; the sample keeps them all.
        if (!benchmarkOnly || c.benchmark)
            cols.push_back(&c);
    }
    for (size_t c = 0; c < cols.size(); ++c) {
        // Index 2 is the description in both selections, since the dropped columns all come after
        // it.
        book.setColumnWidth(int(c), c == 2 ? 34 : 16);
        book.write(0, int(c), SampleCell::str(cols[c]->title));
    }
    for (int r = 0; r < rows; ++r) {
        const Article a = article(r);
        for (size_t c = 0; c < cols.size(); ++c)
            book.write(r + 1, int(c), cols[c]->value(a));
    }
    return finish(book, path, error);
}

bool writeRules(const QString &path, QString *error)
{
    XlsxBook book(path, "Regole", false);
    if (!book.ok())
        return cannotCreate(path, error);
    const QStringList head{"Campo", "Parola chiave", "Cartella immagini", "Codice", "Ricerca rapida"};
    for (int c = 0; c < head.size(); ++c) {
        book.setColumnWidth(c, c == 0 ? 30 : 18);
        book.write(0, c, SampleCell::str(head[c]));
    }
    int r = 1;
    // Writes one rules row per column, in catalogue order, including the columns left out of the
    // benchmark file.
    for (const SampleColumn &col : sampleColumns()) {
        book.write(r, 0, SampleCell::str(col.title));
        book.write(r, 1, SampleCell::str(col.keyword));
        // Empty strings become empty cells, so an unset flag writes nothing.
        book.write(r, 2, SampleCell::str(col.pictures ? "data" : ""));
        book.write(r, 3, SampleCell::str(col.code ? "x" : ""));
        book.write(r, 4, SampleCell::str(col.search ? "x" : ""));
        ++r;
    }
    return finish(book, path, error);
}

} // namespace

bool writeSampleWorkbooks(const QString &dir, int articles, QString *error)
{
    if (!QDir().mkpath(dir))
        return cannotCreate(dir, error);
    // The rules file is written only if the catalogue succeeded.
    return writeCatalogue(QDir(dir).filePath("Example.xlsx"), "Catalogo", articles, false, false, error)
        && writeRules(QDir(dir).filePath("Config.xlsx"), error);
}

bool writeSamplePictures(const QString &dir, int articles, QString *error)
{
    QDir data(QDir(dir).filePath("data"));
    if (!data.mkpath("."))
        return cannotCreate(data.path(), error);
    for (int i = 0; i < articles; ++i) {
        const Article a = article(i);
        const QString path = data.filePath(a.code + ".jpg");
        if (!a.withPicture) {
            // Removes any file left by an earlier run, so these articles really have no picture.
            QFile::remove(path);
            continue;
        }
        if (!drawArticle(a).save(path, "JPG", 85))
            return cannotCreate(path, error);
    }
    if (!drawNoImage().save(data.filePath("NoImg.jpg"), "JPG", 90))
        return cannotCreate(data.filePath("NoImg.jpg"), error);
    return true;
}

bool writeLargeCatalogue(const QString &path, int rows, bool inlineStrings, QString *error)
{
    return writeCatalogue(path, "Catalogo", rows, true, inlineStrings, error);
}
