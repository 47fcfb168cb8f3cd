#pragma once
// The loaded catalogue and everything derived from it, shared by the subsystems
// that read it (search, presentation, comparison).
#include "catalogue/core/columnstore.h"
#include "catalogue/core/filteredgrid.h"

#include <QString>

// Fixed catalogue columns, whatever the rules say.
constexpr int CodiceOwner = 0;
constexpr int CodiceProduttore = 1;
constexpr int MarcaProduttore = 4;
// The last catalogue column that can have a search parameter (and sheet labels).
constexpr int MaxItems = 100;

struct Catalogue
{
    FilteredGrid SG;     // the rows shown, filtered; titles without "+" and ">"
    ColumnStore SGDB;    // the full catalogue with every header marker
    ColumnStore SGConf;  // the rules sheet as read

    QString WorkDir;     // the program folder, without a trailing separator
    int MediaIndex = 0;  // column of the picture file names
    QString MediaDir;    // picture folder
    int TheCode1 = 0;
    int TheCode2 = 0;
    int Search1 = 0;
    int Search2 = 0;

    // WorkDir, separator, "data", separator.
    QString defaultMediaDir() const;
};
