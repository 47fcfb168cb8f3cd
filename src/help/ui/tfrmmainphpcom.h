#pragma once
// A hidden service window that is never shown; it holds the update request.
#include <QWidget>

class TfrmMainPHPCom : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmMainPHPCom(QWidget *parent = nullptr);
};
