// The fields of the configuration panel, driven through the real main window: a
// line break never reaches one, however the text arrives (clipboard and keyboard,
// input method, drop, set by the program), and a numeric field takes only what the
// loader reads back, so that a save cannot break the next start.
#include "support/mainwindow.h"
#include "app/ui/tfrmmain.h"
#include "settings/core/configfile.h"
#include "settings/core/folders.h"
#include "settings/ui/configpanel.h"
#include "settings/ui/radiogroup.h"
#include "widgets/messageboxes.h"
#include "widgets/messagelog.h"

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Puts text into the field the way a user (or the program) does.
void enter(QLineEdit *edit, const QString &how, const QString &text)
{
    // Both clipboard routes select the field's text first (Ctrl+A here, selectAll below), so the
    // paste replaces the old value instead of inserting into it.
    if (how == QLatin1String("Ctrl+V")) {
        QGuiApplication::clipboard()->setText(text);
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    } else if (how == QLatin1String("Shift+Insert")) {
        QGuiApplication::clipboard()->setText(text);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
    } else if (how == QLatin1String("input method")) {
        // The field is cleared first because a committed input-method string goes in at the cursor
        // and would otherwise join the old text.
        edit->clear();
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QCoreApplication::sendEvent(edit, &commit);
    } else if (how == QLatin1String("drop")) {
        edit->clear();
        QMimeData data;
        data.setText(text);
        // The enter event goes first, as in a real drag, and both events carry the same mime data
        // at a point inside the field.
        QDragEnterEvent enterField(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(edit, &enterField);
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(edit, &drop);
    } else {
        // Any other `how` (the rows use "setText") stands for the program setting the text itself,
        // with no keys involved.
        edit->setText(text);
    }
}

} // namespace

class TestConfigFields : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void everyFieldDropsLineBreaks_data();
    void everyFieldDropsLineBreaks();
    void pastedPathSurvivesSaveAndRestart();
    void numberFieldsTakeOnlyWhatLoads_data();
    void numberFieldsTakeOnlyWhatLoads();
    void unloadableNumberIsNotSaved_data();
    void unloadableNumberIsNotSaved();

private:
    void makeWindow();
    // Always reached through the current m_w, so it follows the new window after makeWindow
    // replaces it.
    ConfigPanel *panel() { return &testwin::configPanel(*m_w); }
    QList<QLineEdit *> fields();

    // A fresh directory for each test, exported as XDG_CONFIG_HOME in init.
    std::unique_ptr<QTemporaryDir> m_home;
    std::unique_ptr<TfrmMain> m_w;
    // Texts of the message boxes the hook caught. A test that expects no box compares this with an
    // empty list.
    QStringList m_boxes;
};

void TestConfigFields::init()
{
    m_home = std::make_unique<QTemporaryDir>();
    qputenv("XDG_CONFIG_HOME", m_home->path().toUtf8());
    // Records the text of each message box so that tests can compare the boxes that were raised.
    msg::setHook([this](msg::Kind, const QString &text) {
        m_boxes << text;
        return false;
    });
    makeWindow();
}

void TestConfigFields::cleanup()
{
    // The window goes before the hook, so boxes raised while it is destroyed still reach the hook
    // that captures `this`.
    m_w.reset();
    msg::setHook({});
}

void TestConfigFields::makeWindow()
{
    // The old window is destroyed before the new one is built, so two windows never exist at once.
    // The new one starts the way a restart would.
    m_w.reset();
    m_w = std::make_unique<TfrmMain>();
    m_w->show();
    // Key clicks and Ctrl+S need an exposed, active window. A failed QVERIFY here records the
    // failure and returns from makeWindow early.
    QVERIFY(QTest::qWaitForWindowExposed(m_w.get()));
    QApplication::setActiveWindow(m_w.get());
    QVERIFY(QTest::qWaitForWindowActive(m_w.get()));
    // Opens the panel through its menu action. m_boxes is cleared after this, so boxes from
    // startup do not count against the test.
    ui::find<QAction>(*m_w, "mnuConfig")->trigger();
    m_boxes.clear();
}

QList<QLineEdit *> TestConfigFields::fields()
{
    // The four text fields come first, then the numeric fields in numberFields order.
    // everyFieldDropsLineBreaks relies on indices 0 to 3 being the text fields.
    QList<QLineEdit *> all{panel()->FilenameEdit1, panel()->EditSheet1, panel()->FilenameEdit2, panel()->EditSheet2};
    for (QLineEdit *e : panel()->numberFields())
        all << e;
    return all;
}

void TestConfigFields::everyFieldDropsLineBreaks_data()
{
    QTest::addColumn<QString>("how");
    for (const char *how : {"Ctrl+V", "Shift+Insert", "input method", "drop", "setText"})
        QTest::newRow(how) << QString::fromLatin1(how);
}

void TestConfigFields::everyFieldDropsLineBreaks()
{
    QFETCH(QString, how);
    const QList<QLineEdit *> all = fields();
    QStringList kept;
    for (qsizetype i = 0; i < all.size(); ++i) {
        // For i = 2 the value is "/srv/cataloghi 2/Listino.xlsx". For a numeric field at i = 5 it
        // is "15".
        const QString value =
            i < 4 ? QStringLiteral("/srv/cataloghi %1/Listino.xlsx").arg(i) : QString::number(10 + i);
        // Breaks go before, inside and after the value. For "15" the text is "\r\n15\r\n\r\n", and
        // for a path it is "\r\n/sr\rv\n/cataloghi 0/Listino.xlsx\r\n". Every break must be
        // dropped, not replaced.
        const QString text = QStringLiteral("\r\n") + value.left(3) + QStringLiteral("\r") + value.mid(3, 1)
                             + QStringLiteral("\n") + value.mid(4) + QStringLiteral("\r\n");
        enter(all.at(i), how, text);
        // Checked apart from the comparison below so that a failure names the field.
        QVERIFY2(!all.at(i)->text().contains(QLatin1Char('\n')) && !all.at(i)->text().contains(QLatin1Char('\r')),
                 qPrintable(all.at(i)->objectName()));
        QCOMPARE(all.at(i)->text(), value);
        kept << value;
    }

    // The save must raise no box and write exactly config::FileLines CRLF line ends. A break left
    // in any field would add one more.
    QTest::mouseClick(panel()->btnSalva, Qt::LeftButton);
    QCOMPARE(m_boxes, QStringList());
    QCOMPARE(readAll(testwin::defaultConfigFile(*m_w)).count("\r\n"), config::FileLines);
    // Every field is set to "1" before loading, so the comparison can only pass if the values came
    // back from the file.
    for (QLineEdit *e : all)
        e->setText(QStringLiteral("1"));
    QTest::mouseClick(panel()->btnCarica, Qt::LeftButton);
    QCOMPARE(m_w->log().status(), QStringLiteral("La configurazione è stata caricata."));
    QStringList back;
    for (QLineEdit *e : all)
        back << e->text();
    QCOMPARE(back, kept);
}

// The fault as a user meets it: a path copied with its line end, pasted over
// "File database", Ctrl+S, and the program started again.
void TestConfigFields::pastedPathSurvivesSaveAndRestart()
{
    const QString path = QStringLiteral("/srv/cataloghi/Listino città 2027.xlsx");
    // A path with a space and a non-ASCII letter, pasted together with its line end.
    enter(panel()->FilenameEdit1, QStringLiteral("Ctrl+V"), path + QStringLiteral("\r\n"));
    // A display choice other than the default goes into the same save and comes back below as
    // Sovrapposto.
    panel()->rgVisualizzazione->setItemIndex(1);
    QTest::keyClick(panel()->FilenameEdit1, Qt::Key_S, Qt::ControlModifier);
    const QByteArray saved = readAll(testwin::defaultConfigFile(*m_w));
    // Equal CRLF and LF counts mean no bare LF was written. FileLines lines mean the pasted break
    // added none.
    QCOMPARE(saved.count("\r\n"), config::FileLines);
    QCOMPARE(saved.count('\n'), config::FileLines);

    // A new window stands for the restart and loads the saved file as it starts.
    makeWindow();
    QCOMPARE(m_w->log().status(), QStringLiteral("La configurazione è stata caricata."));
    QCOMPARE(panel()->FilenameEdit1->text(), path);
    // The fields and settings the test did not touch come back with their defaults.
    QCOMPARE(panel()->EditSheet1->text(), QString());
    QCOMPARE(panel()->FilenameEdit2->text(), QStringLiteral("Config.xlsx"));
    QCOMPARE(m_w->settings().DisplayMode, int(Sovrapposto));
    QCOMPARE(m_w->settings().NumColumn, 3);
    QCOMPARE(m_w->settings().TwinAffiancato, (LayoutSet{10, 10, 5, 15, 25, 200}));
    QVERIFY(m_boxes.isEmpty());
}

void TestConfigFields::numberFieldsTakeOnlyWhatLoads_data()
{
    QTest::addColumn<int>("field"); // in file order: 0 check width, 1 columns, 2-7 stacked, 8-13 side by side
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("shown");
    // Each row gives what the field shows after the input. Letters and a second sign are dropped,
    // a comma or group separator vanishes instead of making a decimal, and "21474836479" stops at
    // 2147483647 because its last digit is refused.
    QTest::newRow("letters typed") << 1 << "typed" << "1a2b" << "12";
    QTest::newRow("a word typed") << 4 << "typed" << "dieci" << "";
    QTest::newRow("negative typed") << 8 << "typed" << "-15" << "-15";
    QTest::newRow("second sign") << 9 << "typed" << "--5" << "-5";
    QTest::newRow("decimal comma") << 13 << "typed" << "1,5" << "15";
    QTest::newRow("group separator") << 0 << "typed" << "1.000" << "1000";
    QTest::newRow("past the largest whole number") << 7 << "typed" << "21474836479" << "2147483647";
    QTest::newRow("blank after the digits") << 2 << "typed" << "5 " << "5";
    // A pasted word is refused whole, so the columns field keeps its value 3. A pasted number
    // loses its line end.
    QTest::newRow("a word pasted keeps the value") << 1 << "Ctrl+V" << "tre" << "3";
    QTest::newRow("a number pasted with its line end") << 1 << "Ctrl+V" << "4\r\n" << "4";
}

void TestConfigFields::numberFieldsTakeOnlyWhatLoads()
{
    QFETCH(int, field);
    QFETCH(QString, how);
    QFETCH(QString, input);
    QFETCH(QString, shown);
    // numberFields is indexed in file order, as the column comment above lists.
    QLineEdit *edit = panel()->numberFields().at(size_t(field));
    // Typed rows go key by key, so the field sees each character as a separate edit. Other rows go
    // through enter.
    if (how == QLatin1String("typed")) {
        edit->clear();
        QTest::keyClicks(edit, input);
    } else {
        enter(edit, how, input);
    }
    QCOMPARE(edit->text(), shown);
}

void TestConfigFields::unloadableNumberIsNotSaved_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text"); // typed; "=" sets the rest as a failed load would show it
    QTest::addColumn<QString>("box");
    QTest::newRow("emptied") << 1 << ""
                             << "Il campo [Numero colonne] non contiene un numero intero: la configurazione non "
                                "è stata salvata.";
    QTest::newRow("a lone minus") << 6 << "-"
                                  << "Il campo [Passo Y] della modalità sovrapposta non contiene un numero "
                                     "intero: la configurazione non è stata salvata.";
    QTest::newRow("shown by a failed load") << 13 << "=dieci" << "Il campo [Larghezza] della modalità affiancata non "
                                                                 "contiene un numero intero: la configurazione non è "
                                                                 "stata salvata.";
}

void TestConfigFields::unloadableNumberIsNotSaved()
{
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(QString, box);
    // The file as it stands before the refused save. It must stay the same byte for byte.
    const QByteArray before = readAll(testwin::defaultConfigFile(*m_w));
    // A marker status. If the save went ahead and set a status, the check below would catch it.
    m_w->log().setStatus(QStringLiteral("prima"));
    QLineEdit *edit = panel()->numberFields().at(size_t(field));
    edit->clear();
    // A leading "=" sets the rest directly, without typing, as a failed load would fill the field.
    if (text.startsWith(QLatin1Char('=')))
        edit->setText(text.mid(1));
    else
        QTest::keyClicks(edit, text);
    // Focus moves away from the bad field, so the check at the end shows that the refused save
    // brings focus back to it.
    panel()->FilenameEdit1->setFocus();

    QTest::keyClick(panel()->FilenameEdit1, Qt::Key_S, Qt::ControlModifier);
    // Exactly one box, naming the field and, for layout fields, its mode.
    QCOMPARE(m_boxes, QStringList{box});
    QCOMPARE(readAll(testwin::defaultConfigFile(*m_w)), before);
    QCOMPARE(m_w->log().status(), QStringLiteral("prima"));
    QCOMPARE(QApplication::focusWidget(), edit);
}

QTEST_MAIN(TestConfigFields)
#include "tst_configfields.moc"
