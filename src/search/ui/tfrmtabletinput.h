#pragma once
// The large list dialog of the tablet aspect: the values a parameter offers, one
// of which (or a text of the user's own) becomes the choice.
#include "widgets/markedlabel.h"

#include <QDialog>

class QLineEdit;
class QListWidget;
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
    // as stored with their markers, nothing picked yet.
    void Load(const QString &title, const QStringList &values);
    // The choice: the value picked as stored while EditScelta shows it (plain), else
    // the text typed there.
    QString choice() const;

private:
    void FormCreate();
    void ListValoriClick();
    void ListValoriDblClick();

    QString m_picked; // the value picked, as stored
};
