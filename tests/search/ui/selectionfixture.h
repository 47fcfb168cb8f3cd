#pragma once
// What the selection tests share: a small catalogue put into the real main window
// the way "Lettura" leaves it, a way to answer the modal dialogs with real clicks,
// and a wait for the deferred refresh.
#include "support/mainwindow.h"
#include "app/ui/forms.h"
#include "app/ui/tfrmmain.h"
#include "search/ui/linklabel.h"
#include "search/ui/parameterpanel.h"
#include "search/ui/searchcontroller.h"
#include "search/ui/valuebox.h"
#include "searchfixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QTableView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>

namespace fixture {

// The test case of a window test over the program's main window: its controls by
// name, the parameter panel and a parameter's value box.
class OnMainWindow : public QObject
{
protected:
    TfrmMain &frm() { return *forms::frmMain(); }
    template <typename T = QWidget>
    T *ctl(const char *name) { return ui::find<T>(frm(), name); }
    ParameterPanel &panel() { return testwin::parameterPanel(frm()); }
    ValueBox *box(int c) { return panel().parameter(c).box; }
};

// Columns: code (quick search 1), manufacturer (quick search 2), colour, weight
// (range), note (left out of the search).
enum Col { Codice = 0, Produttore = 1, Colore = 2, Peso = 3, Note = 4 };

inline QList<QStringList> catalogueRows()
{
    return {
        {"Codice", "Produttore", "Colore", "+Peso", "!Note"},
        {"AB12", "Rossi", "rosso", "10", "a"},
        {"ab34", "Bianchi", "blu", "100", "b"},
        {"xAB9", "Verdi", "verde", "2,5", "c"},
        {"CD01", "Rossi", "rosso", "-", "d"},
        {"EF02", "Neri", "", "n.d.", "e"},
    };
}

// What the load does once the workbooks are read: grids, panel, emptied and
// enabled quick-search controls, first refresh.
inline void load(TfrmMain &frm, const QList<QStringList> &rows, int search1 = Codice, int search2 = Produttore)
{
    frm.catalogue().Search1 = search1;
    frm.catalogue().Search2 = search2;
    ui::find<QLineEdit>(frm, "EditCodice")->clear();
    ui::find<QLineEdit>(frm, "EditProduttore")->clear();
    for (QWidget *w : std::initializer_list<QWidget *>{
             ui::find<QLabel>(frm, "LabelCodice"), ui::find<QLineEdit>(frm, "EditCodice"),
             ui::find<QRadioButton>(frm, "RBCodiceIniziaPer"), ui::find<QRadioButton>(frm, "RBCodiceContiene"),
             ui::find<QToolButton>(frm, "sbCercaCodice"), ui::find<QLabel>(frm, "LabelCodiceOriginale"),
             ui::find<QLineEdit>(frm, "EditProduttore"), ui::find<QRadioButton>(frm, "RBProduttoreIniziaPer"),
             ui::find<QRadioButton>(frm, "RBProduttoreContiene"), ui::find<QToolButton>(frm, "sbCercaProduttore"),
             ui::find<QTableView>(frm, "SG")})
        w->setEnabled(true);
    installCatalogue(frm, makeCatalogue(rows.first(), rows.mid(1)));
}

inline int selected(const TfrmMain &frm)
{
    return frm.catalogue().SG.rowCount() - 1;
}

// The codes of the articles shown, in grid order.
inline QStringList shownCodes(const TfrmMain &frm)
{
    QStringList codes;
    for (int r = 1; r < frm.catalogue().SG.rowCount(); ++r)
        codes << frm.catalogue().SG.cell(Codice, r);
    return codes;
}

// Answers the next modal dialog of type D once it is up. The answer must close it;
// if it does not, the dialog is rejected so that the test goes on and fails.
template <typename D>
void onModal(std::function<void(D *)> answer, bool *answered)
{
    *answered = false;
    QTimer::singleShot(0, [answer, answered] {
        auto *d = qobject_cast<D *>(QApplication::activeModalWidget());
        if (!d)
            return;
        *answered = true;
        answer(d);
        if (d->isVisible()) {
            *answered = false;
            d->reject();
        }
    });
}

inline void clickItem(QAbstractItemView *view, const QModelIndex &index)
{
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
}

// Ctrl+click on a value of a value box's drop-down (opened when it is not), which stays
// open for the next value while Ctrl is held.
inline void ctrlClickInDropDown(ValueBox *box, const QString &value)
{
    QAbstractItemView *list = box->view();
    if (!list->isVisible()) {
        box->showPopup();
        QVERIFY(QTest::qWaitForWindowExposed(list->window()));
    }
    const QModelIndexList at =
        list->model()->match(list->model()->index(0, 0), Qt::DisplayRole, value, 1, Qt::MatchExactly);
    QCOMPARE(at.size(), 1);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, list->visualRect(at.first()).center());
}

// Letting go of Ctrl after picking values closes the drop-down.
inline void releaseCtrl(ValueBox *box)
{
    QTest::keyRelease(box->view(), Qt::Key_Control);
    QTRY_VERIFY(!box->view()->isVisible());
}

// Waits for the deferred refresh; false when none came.
inline bool waitRefresh(QSignalSpy &spy, int timeout = 2000)
{
    return !spy.isEmpty() || spy.wait(timeout);
}

// No refresh is pending and none comes within the timer's interval.
inline bool noRefresh(TfrmMain &frm, QSignalSpy &spy)
{
    if (testwin::searchController(frm).deferredRefresh().isActive())
        return false;
    QTest::qWait(testwin::searchController(frm).deferredRefresh().interval() + 100);
    return spy.isEmpty();
}

} // namespace fixture
