// Each offered value tells the articles it leads to, as the note of its entry in the
// drop-down and in the tablet list, never in its text; "Mostra il numero di articoli"
// turns the notes off at once and is remembered in the per-user file, beside a
// configuration file it leaves as it was.
#include "support/mainwindow.h"
#include "selectionfixture.h"

#include "search/ui/tfrmtabletinput.h"
#include "search/ui/valuelistmodel.h"
#include "settings/core/usersettings.h"
#include "widgets/itemroles.h"

#include <QFile>
#include <QListWidget>

using namespace fixture;

namespace {

// "value (note)" per entry, the note left out when there is none.
QStringList entries(const QAbstractItemModel &m)
{
    QStringList out;
    for (int r = 0; r < m.rowCount(); ++r) {
        const QModelIndex i = m.index(r, 0);
        const QVariant note = i.data(widgets::NoteRole);
        out << i.data(Qt::DisplayRole).toString() + (note.isValid() ? QStringLiteral(" (%1)").arg(note.toString()) : QString());
    }
    return out;
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestArticleCounts : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void countsFollowTheOtherChoices();
    void tabletListShowsTheCounts();
    void switchOffRemovesThemAndSurvivesARestart();

private:
    TfrmMain &frm() { return *forms::frmMain(); }
    ParameterPanel &panel() { return testwin::parameterPanel(frm()); }
    ValueBox *box(int c) { return panel().parameter(c).box; }
    QAction *mostraNumero() { return ui::find<QAction>(frm(), "mnuMostraNumeroArticoli"); }
    void start();
    void choose(int c, const QString &text);
};

void TestArticleCounts::initTestCase()
{
    start();
}

void TestArticleCounts::cleanupTestCase()
{
    forms::destroyAll();
}

void TestArticleCounts::start()
{
    frm().show();
    QVERIFY(QTest::qWaitForWindowExposed(&frm()));
}

void TestArticleCounts::choose(int c, const QString &text)
{
    QSignalSpy refreshes(&testwin::searchController(frm()), &SearchController::refreshed);
    box(c)->setFocus();
    QTest::keyClicks(box(c)->lineEdit(), text);
    QVERIFY(waitRefresh(refreshes));
}

void TestArticleCounts::countsFollowTheOtherChoices()
{
    frm().settings().TabletAspect = false;
    load(frm(), catalogueRows());
    QCOMPARE(entries(*box(Colore)->model()), (QStringList{"blu (1)", "rosso (2)", "verde (1)"}));
    QCOMPARE(entries(*box(Produttore)->model()), (QStringList{"Bianchi (1)", "Neri (1)", "Rossi (2)", "Verdi (1)"}));

    choose(Colore, QStringLiteral("rosso"));
    QCOMPARE(entries(*box(Produttore)->model()), (QStringList{"Rossi (2)"}));
    // The chosen parameter keeps its list; its counts are what the others leave.
    QCOMPARE(entries(*box(Colore)->model()), (QStringList{"blu (1)", "rosso (2)", "verde (1)"}));
    // The text chosen and shown is the value alone.
    QCOMPARE(box(Colore)->text(), QStringLiteral("rosso"));
    QCOMPARE(box(Colore)->model()->index(1, 0).data(Qt::EditRole).toString(), QStringLiteral("rosso"));
}

void TestArticleCounts::tabletListShowsTheCounts()
{
    frm().settings().TabletAspect = true;
    load(frm(), catalogueRows());
    bool answered = false;
    QStringList listed;
    onModal<TfrmTabletInput>([&listed](TfrmTabletInput *d) {
        listed = entries(*d->ListValori->model());
        d->reject();
    }, &answered);
    QTest::mouseClick(panel().parameter(Produttore).tablet, Qt::LeftButton);
    QVERIFY(answered);
    QCOMPARE(listed, (QStringList{"Bianchi (1)", "Neri (1)", "Rossi (2)", "Verdi (1)"}));
}

void TestArticleCounts::switchOffRemovesThemAndSurvivesARestart()
{
    frm().settings().TabletAspect = true;
    load(frm(), catalogueRows());
    const QString cfg = testwin::defaultConfigFile(frm());
    const QByteArray cfgBefore = fileBytes(cfg);
    QCOMPARE(cfgBefore.count('\n'), 170);
    QVERIFY(mostraNumero()->isChecked());

    mostraNumero()->trigger();
    QVERIFY(!mostraNumero()->isChecked());
    QCOMPARE(entries(*box(Colore)->model()), (QStringList{"blu", "rosso", "verde"}));
    bool answered = false;
    QStringList listed;
    onModal<TfrmTabletInput>([&listed](TfrmTabletInput *d) {
        listed = entries(*d->ListValori->model());
        d->reject();
    }, &answered);
    QTest::mouseClick(panel().parameter(Colore).tablet, Qt::LeftButton);
    QVERIFY(answered);
    QCOMPARE(listed, (QStringList{"blu", "rosso", "verde"}));

    // A new window reads the switch back from the per-user file.
    const QString own = UserSettings::fileOf(frm().settings().RoamingDir);
    QVERIFY(QFile::exists(own));
    forms::destroyAll();
    start();
    QVERIFY(!mostraNumero()->isChecked());
    load(frm(), catalogueRows());
    QCOMPARE(entries(*box(Produttore)->model()), (QStringList{"Bianchi", "Neri", "Rossi", "Verdi"}));

    mostraNumero()->trigger();
    QCOMPARE(entries(*box(Produttore)->model()), (QStringList{"Bianchi (1)", "Neri (1)", "Rossi (2)", "Verdi (1)"}));
    QCOMPARE(fileBytes(cfg), cfgBefore);
}

QTEST_MAIN(TestArticleCounts)
#include "tst_articlecounts.moc"
