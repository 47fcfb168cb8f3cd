// The manual says what the program does, and a reader finds their way in it.
// The messages its chapter on load errors quotes are those the real main window
// shows for such files; the sheet-name fields are not consulted, as it says; the
// PDF built into the program folder has a bookmark for every chapter and section,
// a table of contents whose pages and links lead where the bookmarks do, and
// pictures at their own size.
#include "support/mainwindow.h"
#include "app/ui/tfrmmain.h"
#include "catalogue/core/filteredgrid.h"
#include "catalogue/ui/loadsequence.h"
#include "settings/ui/configpanel.h"
#include "widgets/messageboxes.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFAnnotationObjectHelper.hh>
#include <qpdf/QPDFOutlineDocumentHelper.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

const QString ManualDir = QStringLiteral(QUINDORA_MANUAL_DIR);
const QString ManualPdf = QStringLiteral(QUINDORA_BIN_DIR "/Help/Quindora02.pdf");

QString readText(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QString simplified(QString text)
{
    return text.replace(QChar(0x00A0), QLatin1Char(' ')).simplified();
}

// One page of the manual as text (pages counted from 1).
QString pageText(int page, bool layout = false)
{
    QProcess p;
    QStringList args{QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page)};
    if (layout)
        args << QStringLiteral("-layout");
    args << ManualPdf << QStringLiteral("-");
    p.start(QStringLiteral("pdftotext"), args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

struct Entry {
    int level = 1;
    QString title;
    int page = 0; // from 1; 0 where it is not known
};

// The headings of the chapters as written, chapters numbered as the manual numbers them.
std::vector<Entry> chapterHeadings()
{
    std::vector<Entry> out;
    QStringList files = QDir(ManualDir).entryList({QStringLiteral("*.md")}, QDir::Files, QDir::Name);
    int chapter = 0;
    for (const QString &name : files) {
        bool code = false;
        for (const QString &line : readText(QDir(ManualDir).filePath(name)).split(QLatin1Char('\n'))) {
            if (line.startsWith(QLatin1String("```")))
                code = !code;
            static const QRegularExpression heading(QStringLiteral("^(#{1,3}) (.*)$"));
            const QRegularExpressionMatch m = heading.match(line);
            if (code || !m.hasMatch())
                continue;
            const int level = int(m.captured(1).size());
            QString title = m.captured(2).remove(QLatin1Char('*')).remove(QLatin1Char('`')).trimmed();
            if (level == 1)
                title = QStringLiteral("%1. %2").arg(++chapter).arg(title);
            out.push_back({level, title, 0});
        }
    }
    return out;
}

class Pdf
{
public:
    Pdf()
    {
        m_doc.processFile(QFile::encodeName(ManualPdf).constData());
        m_pages = QPDFPageDocumentHelper(m_doc).getAllPages();
    }

    // Bookmarks depth first, with the page each one opens.
    std::vector<Entry> bookmarks()
    {
        std::vector<Entry> out;
        QPDFOutlineDocumentHelper outline(m_doc);
        walk(outline.getTopLevelOutlines(), 1, out);
        return out;
    }

    // The link annotations of a page (from 1), each with the page it leads to.
    std::vector<int> linkTargets(int page)
    {
        std::vector<int> out;
        for (QPDFAnnotationObjectHelper &a : m_pages.at(size_t(page - 1)).getAnnotations("/Link")) {
            QPDFObjectHandle dest = a.getObjectHandle().getKey("/Dest");
            out.push_back(dest.isArray() ? pageOf(dest.getArrayItem(0)) : 0);
        }
        return out;
    }

    int pageCount() const { return int(m_pages.size()); }

private:
    int pageOf(QPDFObjectHandle page)
    {
        for (size_t i = 0; i < m_pages.size(); ++i)
            if (m_pages[i].getObjectHandle().getObjGen() == page.getObjGen())
                return int(i) + 1;
        return 0;
    }

    void walk(std::vector<QPDFOutlineObjectHelper> items, int level, std::vector<Entry> &out)
    {
        for (QPDFOutlineObjectHelper &item : items) {
            out.push_back({level, QString::fromStdString(item.getTitle()), pageOf(item.getDestPage())});
            walk(item.getKids(), level + 1, out);
        }
    }

    QPDF m_doc;
    std::vector<QPDFPageObjectHelper> m_pages;
};

QString fixture(const QString &name)
{
    return QStringLiteral(QUINDORA_FIXTURES "/") + name;
}

} // namespace

class TestManual : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void loadErrorsAsTheChapterQuotesThem_data();
    void loadErrorsAsTheChapterQuotesThem();
    void sheetFieldsAreNotConsulted();
    void bookmarksAreTheHeadings();
    void bookmarksOpenTheirHeadings();
    void contentsListEveryChapterWithItsPage();
    void contentsLinesLeadToTheirPages();
    void picturesKeepTheirOwnSize();
    void versionIsTheProgramsOwn();

private:
    void load(TfrmMain &w, const QString &catalogue, const QString &rules = QString());
    std::unique_ptr<QTemporaryDir> m_home;
    QStringList m_boxes;
};

void TestManual::init()
{
    m_home = std::make_unique<QTemporaryDir>();
    qputenv("XDG_CONFIG_HOME", m_home->path().toUtf8());
    testwin::keepBoxes(m_boxes, false);
}

void TestManual::cleanup()
{
    msg::setHook({});
}

void TestManual::load(TfrmMain &w, const QString &catalogue, const QString &rules)
{
    testwin::configPanel(w).FilenameEdit1->setText(catalogue);
    testwin::configPanel(w).FilenameEdit2->setText(rules);
    QSignalSpy loaded(&testwin::loadSequence(w), &LoadSequence::loaded);
    QTest::mouseClick(ui::find<QToolButton>(w, "sbLoad"), Qt::LeftButton);
    QCOMPARE(loaded.count(), 1);
}

void TestManual::loadErrorsAsTheChapterQuotesThem_data()
{
    QTest::addColumn<QString>("file"); // empty: no file at all
    QTest::addColumn<bool>("box");     // a message box, else a line of the message log
    QTest::newRow("missing") << QString() << false;
    QTest::newRow("damaged sheet") << "xlsx/damaged_sheet.xlsx" << true;
    QTest::newRow("truncated") << "xlsx/truncated.xlsx" << true;
    QTest::newRow("encrypted") << "xls/encrypted_ooxml.xlsx" << true;
    QTest::newRow("password") << "xls/filepass_password.xls" << true;
    QTest::newRow("not a workbook") << "xlsx/not_a_workbook.xlsx" << true;
    QTest::newRow("Excel 95") << "xls/biff5_book_stream.xls" << true;
}

// The file is named as in the chapter's examples; the folder it is in is left out.
void TestManual::loadErrorsAsTheChapterQuotesThem()
{
    QFETCH(QString, file);
    QFETCH(bool, box);
    QTemporaryDir dir;
    const QString catalogue = dir.filePath(QStringLiteral("Catalogo.xlsx"));
    if (!file.isEmpty())
        QVERIFY(QFile::copy(fixture(file), catalogue));
    TfrmMain w;
    w.show();
    load(w, catalogue);

    QString shown;
    if (box) {
        QCOMPARE(m_boxes.size(), 1);
        shown = m_boxes.first();
    } else {
        QVERIFY(m_boxes.isEmpty());
        QVERIFY(ui::find<QListWidget>(w, "Memo")->count() > 0);
        shown = ui::find<QListWidget>(w, "Memo")->item(0)->text().section(QStringLiteral(" > "), 1);
    }
    shown.replace(QDir::toNativeSeparators(dir.path()) + QDir::separator(), QString());
    const QString chapter = simplified(readText(ManualDir + QStringLiteral("/09-errori-di-lettura.md")));
    QVERIFY2(chapter.contains(simplified(shown)), qPrintable(shown));
    // What the chapter says happens to the catalogue at the first "Lettura".
    QCOMPARE(ui::find<QLabel>(w, "StatusPanel0")->text(), QStringLiteral("Articoli totali: 0"));
}

// The fields name a sheet that is not the active one, and one that does not exist:
// the active sheet is read all the same, and nothing is said.
void TestManual::sheetFieldsAreNotConsulted()
{
    TfrmMain w;
    w.show();
    testwin::configPanel(w).EditSheet1->setText(QStringLiteral("Primo"));
    testwin::configPanel(w).EditSheet2->setText(QStringLiteral("Inesistente"));
    const QString book = fixture(QStringLiteral("xlsx/two_sheets_active.xlsx"));
    load(w, book, book);
    QVERIFY(m_boxes.isEmpty());
    QCOMPARE(w.catalogue().SG.title(0), QStringLiteral("due"));
    for (int i = 0; i < ui::find<QListWidget>(w, "Memo")->count(); ++i)
        QVERIFY2(!ui::find<QListWidget>(w, "Memo")->item(i)->text().contains(QStringLiteral("Foglio")),
                 qPrintable(ui::find<QListWidget>(w, "Memo")->item(i)->text()));
}

void TestManual::bookmarksAreTheHeadings()
{
    std::vector<Entry> expected{{1, QStringLiteral("Indice"), 0}};
    for (const Entry &h : chapterHeadings())
        expected.push_back(h);
    const std::vector<Entry> found = Pdf().bookmarks();
    QCOMPARE(found.size(), expected.size());
    for (size_t i = 0; i < found.size(); ++i) {
        QCOMPARE(found[i].title, expected[i].title);
        QCOMPARE(found[i].level, expected[i].level);
    }
}

void TestManual::bookmarksOpenTheirHeadings()
{
    Pdf pdf;
    int previous = 0;
    for (const Entry &b : pdf.bookmarks()) {
        QVERIFY2(b.page >= 2 && b.page <= pdf.pageCount(), qPrintable(b.title));
        QVERIFY2(b.page >= previous, qPrintable(b.title));
        previous = b.page;
        QVERIFY2(simplified(pageText(b.page)).contains(b.title), qPrintable(b.title));
    }
}

// Each chapter and section on a line of its own with the page its bookmark opens.
void TestManual::contentsListEveryChapterWithItsPage()
{
    const QString contents = pageText(2, true);
    QVERIFY(contents.contains(QStringLiteral("Indice")));
    for (const Entry &b : Pdf().bookmarks()) {
        if (b.level > 2 || b.title == QLatin1String("Indice"))
            continue;
        const QRegularExpression line(QStringLiteral("^\\s*%1[\\s.]*%2\\s*$")
                                          .arg(QRegularExpression::escape(b.title))
                                          .arg(b.page),
                                      QRegularExpression::MultilineOption);
        QVERIFY2(line.match(contents).hasMatch(), qPrintable(b.title));
    }
}

void TestManual::contentsLinesLeadToTheirPages()
{
    Pdf pdf;
    std::vector<int> expected;
    for (const Entry &b : pdf.bookmarks())
        if (b.level <= 2 && b.title != QLatin1String("Indice"))
            expected.push_back(b.page);
    QCOMPARE(pdf.linkTargets(2), expected);
}

// A picture is placed at its size on screen: one too wide for the text is refused
// rather than shrunk, and the same picture drawn at twice the pixels fits.
void TestManual::picturesKeepTheirOwnSize()
{
    QTemporaryDir dir;
    QImage picture(700, 40, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QVERIFY(picture.save(dir.filePath(QStringLiteral("larga.png"))));
    picture.setDotsPerMeterX(qRound(2 * 96 / 0.0254));
    picture.setDotsPerMeterY(qRound(2 * 96 / 0.0254));
    QVERIFY(picture.save(dir.filePath(QStringLiteral("doppia.png"))));

    auto make = [&](const QString &name) {
        const QString chapter = dir.filePath(name + QStringLiteral(".md"));
        QFile f(chapter);
        if (!f.open(QIODevice::WriteOnly))
            return -1;
        f.write(QStringLiteral("# Prova\n\n![figura](%1.png)\n\n*Didascalia.*\n").arg(name).toUtf8());
        f.close();
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral(QUINDORA_MAKE_MANUAL),
                {QStringLiteral("--images"), dir.path(), dir.filePath(name + QStringLiteral(".pdf")), chapter});
        if (!p.waitForFinished(60000))
            return -1;
        if (p.exitCode() != 0)
            qInfo("%s", p.readAll().constData());
        return p.exitCode();
    };
    QCOMPARE(make(QStringLiteral("larga")), 1);
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("larga.pdf"))));
    QCOMPARE(make(QStringLiteral("doppia")), 0);
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("doppia.pdf"))));
}

// The cover and the introduction name the version the program shows in its caption.
void TestManual::versionIsTheProgramsOwn()
{
    QVERIFY(simplified(pageText(1)).contains(QStringLiteral("Versione 2.0.0 (build 013)")));
    QString all;
    const int pages = Pdf().pageCount();
    for (int page = 1; page <= pages; ++page)
        all += simplified(pageText(page)) + QLatin1Char(' ');
    QVERIFY(all.contains(QStringLiteral("\"Quindora 64 bit - Keltrosa - v2.0.0\"")));
    QVERIFY(!all.contains(QStringLiteral("{versione}")));
}

QTEST_MAIN(TestManual)
#include "tst_manual.moc"
