#pragma once
// The filter engine's rules over the catalogue's store: the numeric reading of range tests,
// one criterion (SetFilter) compacting the visible rows, the range-link test, the
// whole catalogue back into SG, and the values a column still offers.
#include "catalogue/core/columnstore.h"
#include "catalogue/core/filteredgrid.h"
#include "search/core/numberreading.h"
#include "search/core/offeredvalues.h"

#include <QString>
#include <QStringList>
#include <initializer_list>
#include <optional>
#include <span>

class CatalogueIndex;

namespace search {

enum TipoRicerca { ParolaEsatta = 1, ParolaContenuta = 2, ParolaIniziaPer = 3 };

// The leading number of a text (search/core/numberreading.h), 0 when there is none:
// how a range's bounds are read. "abc", "-", "", "n.d." and "+" read 0.
double LeggiNumero(QStringView text);

// One criterion over one cell, as SetFilter applies it. Texts are compared as
// util::SameText does (exact, starts with, contains); a range keeps the cells whose
// leading number lies between the bounds, both included, and never a cell without one.
// `rangeAllowed` false: an expression holding "<>" is a text like any other (a value
// picked from the offered ones).
class CellTest
{
public:
    CellTest(const QString &Exp, int TipoRicerca, bool rangeAllowed = true);
    bool passes(QStringView cell) const;
    bool isRange() const { return m_range; }

private:
    bool m_range = false;
    double m_min = 0;
    double m_max = 0;
    int m_tipo;
    bool m_commaDecimal = false;
    QString m_exp; // util::SameTextKey of the expression
};

// Keeps in SG only the data rows whose cell in ACol passes; the kept rows move up
// in their order. Each distinct text of the column is tested once. A column outside
// the grid reads as empty cells.
void SetFilter(FilteredGrid &SG, int ACol, const QString &Exp, int TipoRicerca);

// The column may offer the range link: its SGDB title begins with "+" and it lists
// more than two values.
bool IsForRange(const ColumnStore &SGDB, int Nr, int listCount);

// Every row of SGDB back into SG: titles without "+" and ">", columns marked "!"
// or "#" of width 0, the others of the default width.
void RestoreGrid(FilteredGrid &SG);

// The values column `col` offers over SG's data rows: trimmed, empty and "0" left
// out, in the index's order, one per group of texts that compare equal, spelt as the
// topmost row spells it, each with the number of SG's rows it stands for.
OfferedValues offeredValues(const FilteredGrid &SG, const CatalogueIndex &index, int col);
// The same over the data rows `rows` of `base`, in their order.
OfferedValues offeredValuesOver(const ColumnStore *base, std::span<const int> rows, const CatalogueIndex &index, int col);

// The values `listed` (a list column `col` offered) with the number of rows of `rows`
// each stands for; values of another column or catalogue count 0.
OfferedValues countedOver(const OfferedValues &listed, const ColumnStore &base, const CatalogueIndex &index, int col,
                          std::initializer_list<std::span<const int>> rows);

} // namespace search
