#pragma once
// The release dialog: every parameter that shows a value, ticked; the user
// unticks those to free for the next search.
#include "search/ui/dialogshape.h"

#include <QDialog>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

class TfrmChoose : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmChoose(QWidget *parent = nullptr);

    QLabel *LabelTitolo;
    QListWidget *ListParametri;
    QPushButton *btnCancel;
    QPushButton *btnConferma;

    // Number of lines; lines count from 1.
    int MaxA = 0;
    // A[i] is the catalogue column of line i; A[0] is unused. Unlike a fixed table
    // it grows with the lines, so every parameter has room.
    std::vector<int> A{-1};

    void ClearA();
    void AddA(int n, const QString &t);
    // m := the column of line n (-1 when there is no such line); whether it is ticked.
    bool IsChecked(int n, int &m) const;

    // As designed, or for fingers in the tablet aspect.
    void setTabletAspect(bool on);

private:
    void FormCreate();

    std::vector<dialogshape::Placed> m_places;
    RowHeightDelegate *m_rows = nullptr;
};
