#pragma once
// The range dialog: a lower and an upper bound for a range column, proposed from
// the numbers the column offers and freely editable.
#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

class TfrmRange : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmRange(QWidget *parent = nullptr);

    QLabel *LabelDa;
    QLabel *LabelA;
    QComboBox *ComboDa;
    QComboBox *ComboA;
    QPushButton *BtnUscita;
    QPushButton *BtnImposta;
};
