#pragma once
// Small text and path helpers shared by every subsystem. Positions count from 1
// where the program's texts speak of positions; none of these fails on any input.
#include <QString>
#include <QStringView>

namespace util {

// Folder path with a trailing native separator, unless it already ends in "\" or "/".
QString Slash(const QString &s);
// A column title as the user sees it: trimmed, one leading "!" or "#" removed.
QString AltoBasso(const QString &s);
// The text of S between the first s1 and the next s2; empty when s2 is missing.
QString CopyThru(const QString &S, const QString &s1, const QString &s2);
// S with every T (exact, left to right, no overlap) replaced by V.
QString SubstStr(const QString &S, const QString &T, const QString &V);

// Removes leading and trailing characters whose code is 32 or less.
QString Trim(const QString &s);
// True when Trim would leave nothing.
bool Blank(QStringView s);
// Upper-cases only the letters a to z; every other character is unchanged.
QString UpperAZ(const QString &s);
// Lower-cases only the letters A to Z.
QString LowerAZ(const QString &s);
// Names (sheet names, field names, keywords) compared trimmed and without regard to case.
bool SameName(const QString &a, const QString &b);

} // namespace util
