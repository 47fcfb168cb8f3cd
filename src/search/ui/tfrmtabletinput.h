#pragma once
// The large list dialog of the tablet aspect: the values a parameter offers, one
// of which (or a text of the user's own) becomes the choice.
#include "widgets/markedlabel.h"

#include <QDialog>

class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

class TfrmTabletInput : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmTabletInput(QWidget *parent = nullptr);

    widgets::MarkedLabel *LabelTitolo;
    QLineEdit *EditScelta;
    QListWidget *ListValori;
    QPushButton *btnOk;
    QPushButton *btnUscita;

    // Fills the dialog for one parameter: its title line and the values offered, both
    // as stored with their markers, nothing picked yet; `notes`, when given, one per
    // value (the articles it leads to), as each entry's widgets::NoteRole.
    void Load(const QString &title, const QStringList &values, const QStringList &notes = {});
    // The choice: the value picked as stored while EditScelta shows it (plain), else
    // the text typed there.
    QString choice() const;
    // What the user chose: the values ticked (or Ctrl+clicked), as stored, while the
    // field shows them joined by " o ", else the choice alone.
    QStringList chosenValues() const;
    // Whether that choice is made of values of the list, not of a text typed.
    bool choiceIsListed() const;

private:
    void FormCreate();
    QStringList tickedValues() const;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void toggle(QListWidgetItem *item);
    void ListValoriTicked();
    void ListValoriDblClick(QListWidgetItem *item);

    QString m_picked; // the value picked, as stored
};
