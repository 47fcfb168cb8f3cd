#pragma once
// The command line of quindora-query, read into plain values; a malformed one gives
// the Italian message to show and the usage error.
#include <QString>
#include <QStringList>
#include <vector>

struct QueryChoice
{
    QString title;
    QString value; // a range as "LO<>HI"
};

struct QueryArgs
{
    QString catalogue;
    QString rules;
    QString sheet;
    std::vector<QueryChoice> choices; // --set and --range, in the order given
    QString code;                     // --code: over the first quick-search column
    QString maker;                    // --maker: over the second
    bool contains = false;            // the quick searches contain the text, else start with it
    bool offered = false;
    bool help = false;
    bool version = false;
    QString error; // empty when the line is well formed
};

QueryArgs parseQueryArgs(const QStringList &args);

// The usage text, as --help prints it.
QString queryUsage();
