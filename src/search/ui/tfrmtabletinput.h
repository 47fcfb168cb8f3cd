#pragma once
#include <QDialog>

class TfrmTabletInput : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmTabletInput(QWidget *parent = nullptr);
};
