#pragma once
// The two free-text searches of the tool bar, on the code column and on the
// manufacturer column. The refresh reads the fields every time it runs; these
// commands only start one at once.
#include "search/ui/quicksearchfields.h"

#include <QObject>

class SearchController;

class QuickSearch : public QObject
{
    Q_OBJECT
public:
    QuickSearch(SearchController &search, const QuickSearchFields &fields, QObject *parent);

    void sbCercaCodiceClick();
    void sbCercaProduttoreClick();
    // Enter in the code field, Enter in the manufacturer field.
    void EditCodiceKeyDown();
    void EditProduttoreKeyDown();

private:
    SearchController &m_search;
    QuickSearchFields m_fields;
};
