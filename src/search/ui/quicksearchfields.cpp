/*
 * Helpers over the two quick-search groups: read one group as a search term, empty both fields,
 * switch all their controls together, and name the searched columns in the captions.
 */
#include "search/ui/quicksearchfields.h"

#include "util/core/cellmarkup.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

search::QuickSearch QuickSearchField::term(int col) const
{
    // The checked "Inizia per" button sets the search's mode; the text goes as typed.
    return {col, edit->text(), iniziaPer->isChecked()};
}

void QuickSearchFields::clear() const
{
    codice.edit->clear();
    produttore.edit->clear();
}

void QuickSearchFields::setEnabled(bool on) const
{
    for (const QuickSearchField *f : {&codice, &produttore})
        for (QWidget *w : std::initializer_list<QWidget *>{f->caption, f->edit, f->iniziaPer, f->contiene, f->search})
            w->setEnabled(on);
}

void QuickSearchFields::setCaptions(const QString &codice, const QString &produttore) const
{
    this->codice.caption->setText(markup::plain(markup::title(codice)));
    // adjustSize lets each caption grow or shrink to its new title.
    this->codice.caption->adjustSize();
    this->produttore.caption->setText(markup::plain(markup::title(produttore)));
    this->produttore.caption->adjustSize();
}
