#include "search/ui/searchcontroller.h"

#include "app/ui/messagelog.h"
#include "app/ui/tfrmmain.h"
#include "catalogue/ui/cataloguemodel.h"
#include "search/core/filterengine.h"
#include "search/ui/linklabel.h"
#include "search/ui/parameterpanel.h"
#include "search/ui/valuebox.h"
#include "util/core/strfun.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTableView>
#include <QToolButton>

SearchController::SearchController(TfrmMain &frm) : QObject(&frm), m_frm(frm) {}

void SearchController::catalogueChanged()
{
    m_index.build(m_frm.catalogue.SGDB, CatalogueIndex::localeCollator());
}

void SearchController::catalogueReleased()
{
    m_index.clear();
}

void SearchController::showGrid()
{
    if (m_frm.catalogueModel) {
        m_frm.catalogueModel->reset();
        m_frm.catalogueModel->applyWidths(m_frm.SG);
    }
}

void SearchController::RestoreGrid()
{
    m_frm.ScrollBoxConfronto->hide();
    m_frm.SheetPanel->hide();
    m_frm.btnSblocca->hide();
    search::RestoreGrid(m_frm.catalogue.SG);
    showGrid();
}

search::RefreshInput SearchController::readChoices() const
{
    search::RefreshInput in;
    const Catalogue &cat = m_frm.catalogue;
    in.codice = {cat.Search1, m_frm.EditCodice->text(), m_frm.RB1I->isChecked()};
    in.produttore = {cat.Search2, m_frm.EditProduttore->text(), m_frm.RB2I->isChecked()};
    const ParameterPanel &panel = *m_frm.parameterPanel;
    for (int c = 0; c < cat.SG.colCount() && c <= MaxItems; ++c) {
        if (!panel.hasParameter(c) || util::Trim(cat.SG.title(c)).isEmpty())
            continue;
        const ValueBox *box = panel.ArC[size_t(c)];
        in.params.push_back({c, box->isChosen(), box->text(), box->itemCount()});
    }
    return in;
}

void SearchController::Aggiorna()
{
    // The wait text lies under the grid: hiding the grid shows it.
    m_frm.SG->hide();
    QApplication::processEvents();

    Catalogue &cat = m_frm.catalogue;
    const search::RefreshInput in = readChoices();
    m_applied[0] = util::Trim(in.codice.text);
    m_applied[1] = util::Trim(in.produttore.text);
    const search::RefreshOutcome out = search::Aggiorna(cat.SG, cat.SGDB, m_index, in);
    applyOutcome(out);

    showGrid();
    m_frm.SG->show();
    m_frm.log().AggiornaStatusBar(out.total, out.selected);
    if (out.showSblocca)
        m_frm.btnSblocca->show();
    Q_EMIT refreshed();
}

void SearchController::applyOutcome(const search::RefreshOutcome &out)
{
    ParameterPanel &panel = *m_frm.parameterPanel;
    const LayoutSet &w = m_frm.settings.Working;
    const bool side = panel.affiancato();
    for (const search::ParamOutcome &o : out.params) {
        const size_t c = size_t(o.col);
        ValueBox *box = panel.ArC[c];
        if (!o.chosen) {
            // An unchanged list keeps its model: a long list is not handed over again.
            if (!box->offers(o.values))
                box->setOffered(o.values);
            box->setText(o.text);
            box->setEnabled(o.boxEnabled);
            box->setColor(o.offer == search::Offer::Several ? ColorWindow() : ColorUnique());
            panel.ArL[c]->setEnabled(o.titleEnabled);
            panel.ArX[c]->hide();
            panel.ArX[c]->setEnabled(false);
            panel.hideRangeLink(o.col);
            if (side) {
                if (o.offer != search::Offer::Several)
                    panel.setTitleWidth(o.col, false);
                box->resize(panel.tabletAspect() ? w.ItemWidth - SpKeySpace : w.ItemWidth, box->height());
                if (panel.ArB[c])
                    panel.ArB[c]->setEnabled(o.offer == search::Offer::Several);
            }
        }
        if (o.listCount > 1) {
            panel.ArR[c]->setEnabled(true);
            panel.ArR[c]->setVisible(o.rangeLink);
            panel.setTitleWidth(o.col, o.rangeLink);
        }
    }
}

void SearchController::Timer1Timer()
{
    m_frm.Timer1.stop();
    Aggiorna();
}

void SearchController::sbReloadClick()
{
    m_frm.FotoOff();
    m_frm.EditCodice->clear();
    m_frm.EditProduttore->clear();
    RestoreGrid();
    m_frm.parameterPanel->Azzera();
    m_frm.ScrollBoxConfronto->hide();
    m_frm.SheetPanel->hide();
    Aggiorna();
}
