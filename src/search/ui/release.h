#pragma once
// "Sblocca i parametri di ricerca": with one article left, every parameter that
// shows a value is listed, ticked; ticked ones become choices, unticked ones are
// freed, and the catalogue is searched again.
#include "search/ui/quicksearchfields.h"

#include <QObject>
#include <memory>

struct Catalogue;
class ParameterPanel;
class QPushButton;
class SearchController;
class TfrmChoose;

class Release : public QObject
{
    Q_OBJECT
public:
    Release(const Catalogue &catalogue, ParameterPanel &panel, SearchController &search,
            const QuickSearchFields &quick, QPushButton *btnSblocca, QObject *parent);
    ~Release() override;

    void btnSbloccaClick();

private:
    void freeParameter(int c);

    const Catalogue &m_catalogue;
    ParameterPanel &m_panel;
    SearchController &m_search;
    QuickSearchFields m_quick;
    QPushButton *m_sblocca;
    std::unique_ptr<TfrmChoose> m_dialog;
};
