#pragma once
#include <QDialog>

class TfrmChoose : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmChoose(QWidget *parent = nullptr);
};
