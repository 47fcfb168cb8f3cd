#pragma once
// The large list dialog of the tablet aspect: the values a parameter offers, one
// of which (or a text of the user's own) becomes the choice.
#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

class TfrmTabletInput : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmTabletInput(QWidget *parent = nullptr);

    QLabel *LabelTitolo;
    QLineEdit *EditScelta;
    QListWidget *ListValori;
    QPushButton *btnOk;
    QPushButton *btnUscita;

    // Fills the dialog for one parameter: its title line and the values offered,
    // nothing picked yet; `notes`, when given, one per value (the articles it leads
    // to), as each entry's widgets::NoteRole.
    void Load(const QString &title, const QStringList &values, const QStringList &notes = {});

    // What the user chose: the values ticked (or Ctrl+clicked) while the field shows
    // them joined by " o ", else the field's text alone.
    QStringList chosenValues() const;

private:
    void FormCreate();
    QStringList tickedValues() const;
    void ListValoriTicked();
    void ListValoriClick();
    void ListValoriDblClick();
};
