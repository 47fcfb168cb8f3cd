#pragma once
// The rules sheet applied to a catalogue just read: header markers on the titles
// and the columns of pictures, codes and quick-search keys.
#include "catalogue/core/catalogue.h"

// Header markers, the first character of a catalogue title.
inline constexpr QChar NonVisualizzare = u'#'; // hidden in the grid, still searched
inline constexpr QChar NonConsiderare = u'!';  // neither shown nor searched
inline constexpr QChar MarcaRange = u'+';      // searched by a numeric range
inline constexpr QChar MarcaContiene = u'>';   // a chosen value matches the cells containing it

// Puts the markers that the rules in `cat.SGConf` ask for in front of the titles
// (row 0) of `SG`, the catalogue as read, and recomputes MediaIndex, MediaDir,
// TheCode1/2 and Search1/2 of `cat`. A rules grid of one row (a rules workbook that
// could not be opened) sets no marker and gives the fallback columns.
void ApplicaRegole(Catalogue &cat, ColumnStore &SG);

// The picture folder a rules cell names: absolute as written, otherwise under WorkDir.
QString mediaDirFor(const QString &workDir, const QString &entry);
