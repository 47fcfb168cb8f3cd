#pragma once
// The tool bar's two free-text searches: on the code column (Search1) and on the
// manufacturer column (Search2), each a caption, a field, "Inizia per" or
// "Contiene", and a search button.
#include "search/core/refresh.h"

class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;
class QWidget;

struct QuickSearchField
{
    QLabel *caption = nullptr;
    QLineEdit *edit = nullptr;
    QRadioButton *iniziaPer = nullptr;
    QRadioButton *contiene = nullptr;
    QToolButton *search = nullptr;

    // The search the field asks for, on catalogue column `col`.
    search::QuickSearch term(int col) const;
};

struct QuickSearchFields
{
    QuickSearchField codice;     // LabelCodice, EditCodice, ...
    QuickSearchField produttore; // LabelCodiceOriginale, EditProduttore, ...

    void clear() const;
    void setEnabled(bool on) const;
    // The captions name the two columns searched (their titles as the catalogue has them).
    void setCaptions(const QString &codice, const QString &produttore) const;
};
