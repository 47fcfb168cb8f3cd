#pragma once
// The range dialog: a lower and an upper bound for a range column, proposed from
// the numbers the column offers and freely editable.
#include "search/ui/dialogshape.h"

#include <QDialog>

class QAbstractItemDelegate;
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

    // Both lists := `entries`, in their order; the boxes propose the two bounds and
    // the captions name them.
    void Load(const QStringList &entries, const QString &lower, const QString &upper);
    // As designed, or for fingers in the tablet aspect.
    void setTabletAspect(bool on);

private:
    std::vector<dialogshape::Placed> m_places;
    bool m_tablet = false;
    QAbstractItemDelegate *m_designedRows[2] = {};
    RowHeightDelegate *m_tabletRows[2] = {};
};
