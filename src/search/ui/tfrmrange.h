#pragma once
#include <QDialog>

class TfrmRange : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmRange(QWidget *parent = nullptr);
};
