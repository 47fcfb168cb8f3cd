// The rules workbook drafted from a catalogue, read back by the rules sheet's own
// code as "Lettura" reads a configured one.
#include "catalogue/core/applicaregole.h"
#include "catalogue/core/leggitabellaxls.h"
#include "search/core/rulesdraft.h"

#include "../../support/decimalcommas.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

class TestRulesDraft : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void readBackByTheRulesSheet();
    void besideTheCatalogue();
};

// A catalogue without rules is read, rules are drafted from it and written as a workbook, and that
// workbook is read back as cat.SGConf and applied to the same catalogue; the titles and indexes
// set by ApplicaRegole show what the draft chose.
void TestRulesDraft::readBackByTheRulesSheet()
{
    const QString catalogue = QStringLiteral(QUINDORA_FIXTURES "/catalogue/catalogue_without_rules.xlsx");
    SilentReporter rep;
    ColumnStore SG;
    QVERIFY(LeggiTabellaXLS(catalogue, QString(), SG, "Prova", false, rep));
    const QString pictures = QFileInfo(catalogue).absolutePath();

    QTemporaryDir dir;
    const QString rules = dir.filePath("regole.xlsx");
    QString error;
    QVERIFY2(search::writeRulesWorkbook(rules, search::draftRules(SG, pictures), &error), qPrintable(error));
    // The check expects decimalCommas to find nothing in the written workbook.
    QCOMPARE(testfiles::decimalCommas(rules), QStringList());

    Catalogue cat;
    cat.WorkDir = "/opt/quindora";
    QVERIFY(LeggiTabellaXLS(rules, QString(), cat.SGConf, "Prova", false, rep));
    ApplicaRegole(cat, SG);
    QStringList titles;
    for (int c = 0; c < SG.colCount(); ++c)
        titles << SG.cell(c, 0);
    // After the drafted rules are applied, the Prezzo and Potenza titles carry a "+" prefix and
    // the columns keep their order.
    QCOMPARE(titles, (QStringList{"Descrizione", "Codice", "+Prezzo", "Codice fornitore", "+Potenza", "Foto",
                                  "Colore", "Misura"}));
    // Index 5 is the "Foto" column, counting from 0, and the pictures folder is the catalogue's
    // own folder.
    QCOMPARE(cat.MediaIndex, 5);
    QCOMPARE(cat.MediaDir, pictures);
    // Both code columns flagged for codes and quick searches: the lower one first.
    QCOMPARE(cat.TheCode1, 3);
    QCOMPARE(cat.TheCode2, 1);
    QCOMPARE(cat.Search1, 3);
    QCOMPARE(cat.Search2, 1);
}

void TestRulesDraft::besideTheCatalogue()
{
    // The path keeps the folder and base name, drops the extension and adds " regole.xlsx".
    QCOMPARE(search::rulesPathBeside("/dati/listini/Listino 2026.ods"),
             QStringLiteral("/dati/listini/Listino 2026 regole.xlsx"));
}

QTEST_GUILESS_MAIN(TestRulesDraft)
#include "tst_rulesdraft.moc"
