#include "presentation/ui/productsheet.h"

#include "app/ui/tfrmmain.h"

#include <QLabel>

ProductSheet::ProductSheet(TfrmMain &frm) : QObject(&frm), m_frm(frm) {}

void ProductSheet::resetFieldLabels()
{
    for (size_t c = 0; c < ArLSP.size(); ++c) {
        delete ArLSP[c];
        delete ArLSPV[c];
        ArLSP[c] = nullptr;
        ArLSPV[c] = nullptr;
    }
}

void ProductSheet::addFieldLabels(int c)
{
    if (c < 0 || c > MaxItems)
        return;
    for (auto *arr : {&ArLSP, &ArLSPV}) {
        auto *l = new QLabel(m_frm.SheetPanel);
        l->setProperty("Tag", c);
        l->hide();
        (*arr)[size_t(c)] = l;
    }
}
