#include "catalogue/core/applicaregole.h"

#include "util/core/strfun.h"

#include <QDir>
#include <utility>

using util::LowerAZ;
using util::SameName;
using util::Trim;

namespace {

// Rules sheet columns.
constexpr int ColCampo = 0;
constexpr int ColParola = 1;
constexpr int ColFoto = 2;
constexpr int ColCodice = 3;
constexpr int ColRicerca = 4;

QChar markerFor(const QString &keyword)
{
    const QString kw = LowerAZ(Trim(keyword));
    if (kw == QLatin1String("notingrid"))
        return NonVisualizzare;
    if (kw == QLatin1String("notuse"))
        return NonConsiderare;
    if (kw == QLatin1String("range"))
        return MarcaRange;
    if (kw == QLatin1String("findcont"))
        return MarcaContiene;
    return QChar();
}

// Rows are applied in order and a marked title no longer equals its field name,
// so only the first rules row with a keyword for a field takes effect.
void applyMarkers(const ColumnStore &rules, ColumnStore &SG)
{
    for (int r = 1; r < rules.rowCount(); ++r) {
        const QChar marker = markerFor(rules.cellOr(ColParola, r));
        if (marker.isNull())
            continue;
        const QString field = rules.cellOr(ColCampo, r);
        // A keyword without a field name would otherwise mark every untitled
        // column and turn it into a titled one.
        if (Trim(field).isEmpty())
            continue;
        for (int c = 0; c < SG.colCount(); ++c) {
            const QString title = SG.cell(c, 0);
            if (SameName(title, field))
                SG.setCell(c, 0, marker + title);
        }
    }
}

bool flagged(const ColumnStore &rules, int col, int row)
{
    return !Trim(rules.cellOr(col, row)).isEmpty();
}

// The two lowest flagged rows of a rules column, as catalogue columns, with the
// fallbacks 0 and 1 so that the quick searches and codes always have two columns.
std::pair<int, int> lowestTwo(const ColumnStore &rules, int col)
{
    int first = -1;
    int second = -1;
    for (int r = rules.rowCount() - 1; r >= 1 && second == -1; --r) {
        if (!flagged(rules, col, r))
            continue;
        if (first == -1)
            first = r - 1;
        else
            second = r - 1;
    }
    if (first == -1)
        return {0, 1};
    if (second == -1)
        second = first == 0 ? 1 : 0;
    return {first, second};
}

} // namespace

QString mediaDirFor(const QString &workDir, const QString &entry)
{
    const bool absolute = entry.startsWith(u'\\') || entry.startsWith(u'/')
        || (entry.size() > 1 && entry.at(1) == u':') || QDir::isAbsolutePath(entry);
    return absolute ? entry : workDir + QDir::separator() + entry;
}

void ApplicaRegole(Catalogue &cat, ColumnStore &SG)
{
    const ColumnStore &rules = cat.SGConf;
    applyMarkers(rules, SG);

    cat.MediaIndex = 0;
    cat.MediaDir = cat.defaultMediaDir();
    for (int r = 1; r < rules.rowCount(); ++r) {
        const QString t = Trim(rules.cellOr(ColFoto, r));
        if (t.isEmpty())
            continue;
        cat.MediaIndex = r - 1;
        cat.MediaDir = mediaDirFor(cat.WorkDir, t);
        break; // the topmost entry decides
    }

    std::tie(cat.TheCode1, cat.TheCode2) = lowestTwo(rules, ColCodice);
    std::tie(cat.Search1, cat.Search2) = lowestTwo(rules, ColRicerca);
}
