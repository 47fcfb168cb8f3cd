// Qt's own file dialog as the configuration commands preset it: a typed name of a
// missing file is accepted, the default suffix is added, and an existing file is
// taken without the dialog asking about overwriting.
#include "settings/ui/filedialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

class TestFileDialogs : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void filters_data();
    void filters();
    void typedName_data();
    void typedName();
    void cancel();
    void selectedFilterAtOpening_data();
    void selectedFilterAtOpening();

private:
    // Runs the dialog; once it shows, `act` drives it.
    std::optional<QString> runDriven(const FileDialogRequest &r, std::function<void(QFileDialog *)> act);
    // What the driver saw on the open dialog, kept so the test can check it after run() returns.
    QStringList m_seenFilters;
    QString m_seenSelectedFilter;
    QString m_seenTitle;
    // Set when a message box is modal over the dialog when the 100 ms timer fires. Cleared at the
    // start of each run.
    bool m_questionAsked = false;
};

void TestFileDialogs::filters_data()
{
    QTest::addColumn<QString>("windows");
    QTest::addColumn<QStringList>("qt");
    QTest::newRow("one") << "Configurazioni|*.cfg" << QStringList{"Configurazioni (*.cfg)"};
    // Each label and pattern pair of the "|" string becomes "label (patterns)", and the filter
    // order is kept.
    QTest::newRow("three, in order")
        << "File ASCII|*.txt|File Excel|*.xls|File Excel|*.xlsx"
        << QStringList{"File ASCII (*.txt)", "File Excel (*.xls)", "File Excel (*.xlsx)"};
    // ";" between patterns becomes a space inside the parentheses.
    QTest::newRow("several patterns") << "Cartelle|*.xls;*.xlsx" << QStringList{"Cartelle (*.xls *.xlsx)"};
    // An empty string gives no filter at all.
    QTest::newRow("empty") << "" << QStringList{};
}

void TestFileDialogs::filters()
{
    QFETCH(QString, windows);
    QFETCH(QStringList, qt);
    QCOMPARE(dialogFilters(windows), qt);
    // A leading "*." or "." is stripped and a bare suffix is kept. These checks do not depend on
    // the row.
    QCOMPARE(dialogSuffix(QStringLiteral("*.cfg")), QStringLiteral("cfg"));
    QCOMPARE(dialogSuffix(QStringLiteral(".cfg")), QStringLiteral("cfg"));
    QCOMPARE(dialogSuffix(QStringLiteral("txt")), QStringLiteral("txt"));
}

std::optional<QString> TestFileDialogs::runDriven(const FileDialogRequest &r, std::function<void(QFileDialog *)> act)
{
    m_questionAsked = false;
    // The driver is queued before run(), because run() blocks in the dialog's own loop. The
    // zero-time timer fires inside that loop.
    QTimer::singleShot(0, this, [this, act] {
        QFileDialog *dialog = nullptr;
        // Polls until the dialog is the active modal widget, since it may not be shown yet when
        // the timer first fires.
        QTRY_VERIFY((dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())));
        m_seenTitle = dialog->windowTitle();
        m_seenFilters = dialog->nameFilters();
        m_seenSelectedFilter = dialog->selectedNameFilter();
        // When Qt's dialog has its type combo, the combo must show the filter the dialog reports
        // as selected.
        if (auto *types = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo")))
            QCOMPARE(types->currentText(), m_seenSelectedFilter);
        // An overwrite question would be a message box over the dialog, in a loop of its own.
        QTimer::singleShot(100, this, [this] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                m_questionAsked = true;
                box->reject();
            }
        });
        act(dialog);
        // If act leaves the dialog open, it is rejected so that run() returns and the test cannot
        // hang.
        if (dialog->isVisible())
            dialog->reject();
    });
    QtFileDialogs dialogs;
    return dialogs.run(nullptr, r);
}

void TestFileDialogs::typedName_data()
{
    QTest::addColumn<bool>("save");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("exists");
    // "vecchia.cfg" is created empty before each run, so the existing rows pick a real file and
    // the new rows name a missing one. `exists` checks which.
    QTest::newRow("open, new name gets .cfg") << false << "nuova" << "nuova.cfg" << false;
    QTest::newRow("open, existing") << false << "vecchia.cfg" << "vecchia.cfg" << true;
    QTest::newRow("save, new name gets .cfg") << true << "nuova" << "nuova.cfg" << false;
    QTest::newRow("save, existing: no question") << true << "vecchia.cfg" << "vecchia.cfg" << true;
}

void TestFileDialogs::typedName()
{
    QFETCH(bool, save);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    QFETCH(bool, exists);
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("vecchia.cfg")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();

    FileDialogRequest r;
    r.mode = save ? FileDialogRequest::Mode::Save : FileDialogRequest::Mode::Open;
    r.title = QStringLiteral("Caricamento configurazioni");
    r.filters = dialogFilters(QStringLiteral("Configurazioni|*.cfg|Tutti|*.*"));
    r.defaultSuffix = QStringLiteral("cfg");
    r.directory = dir.path();
    // The preset name that the driver expects to find in the name field before it types.
    r.fileName = QStringLiteral("converter");
    const std::optional<QString> chosen = runDriven(r, [typed](QFileDialog *d) {
        auto *edit = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(edit);
        QCOMPARE(edit->text(), QStringLiteral("converter"));
        edit->clear();
        QTest::keyClicks(edit, typed);
        QTest::keyClick(edit, Qt::Key_Return);
    });
    QCOMPARE(m_seenTitle, r.title);
    QCOMPARE(m_seenFilters, r.filters);
    QVERIFY(!m_questionAsked);
    QVERIFY(chosen);
    // The returned path is compared in native separators.
    QCOMPARE(*chosen, QDir::toNativeSeparators(dir.filePath(expected)));
    QCOMPARE(QFile::exists(*chosen), exists);
}

void TestFileDialogs::cancel()
{
    FileDialogRequest r;
    r.title = QStringLiteral("Regole");
    r.filters = dialogFilters(QStringLiteral("File ASCII|*.txt|File Excel|*.xls|File Excel|*.xlsx"));
    const std::optional<QString> chosen = runDriven(r, [](QFileDialog *d) { d->reject(); });
    QVERIFY(!chosen);
    // Even when the dialog is cancelled, the first filter must have reached it.
    QCOMPARE(m_seenFilters.value(0), QStringLiteral("File ASCII (*.txt)"));
}

void TestFileDialogs::selectedFilterAtOpening_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("selected");
    QTest::newRow("first") << 0 << "File ASCII (*.txt)";
    QTest::newRow("workbooks") << 1 << "File Excel (*.xls *.xlsx)";
    QTest::newRow("last") << 2 << "File Excel (*.xlsx)";
    // An index past the last filter falls back to the first.
    QTest::newRow("past the end: the first") << 3 << "File ASCII (*.txt)";
}

void TestFileDialogs::selectedFilterAtOpening()
{
    QFETCH(int, index);
    QFETCH(QString, selected);
    FileDialogRequest r;
    r.filters = dialogFilters(QStringLiteral("File ASCII|*.txt|File Excel|*.xls;*.xlsx|File Excel|*.xlsx"));
    r.selectedFilter = index;
    QVERIFY(!runDriven(r, [](QFileDialog *d) { d->reject(); }));
    QCOMPARE(m_seenFilters, r.filters); // the order stays
    QCOMPARE(m_seenSelectedFilter, selected);
}

QTEST_MAIN(TestFileDialogs)
#include "tst_filedialogs.moc"
