#pragma once
// The product sheet: one article's data beside its picture.
#include "catalogue/core/catalogue.h"

#include <QObject>
#include <array>

class QLabel;
class TfrmMain;

class ProductSheet : public QObject
{
    Q_OBJECT
public:
    explicit ProductSheet(TfrmMain &frm);

    // The title and value labels of the panel mode, one pair per catalogue column,
    // made anew at every catalogue load.
    std::array<QLabel *, MaxItems + 1> ArLSP{};
    std::array<QLabel *, MaxItems + 1> ArLSPV{};
    void resetFieldLabels();
    void addFieldLabels(int c);

private:
    TfrmMain &m_frm;
};
