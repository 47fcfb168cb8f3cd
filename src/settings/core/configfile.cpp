#include "settings/core/configfile.h"

#include "settings/core/fieldtext.h"
#include "util/core/cp1252.h"

#include <QStringDecoder>
#include <QStringEncoder>

ConfigPanelTexts::ConfigPanelTexts()
{
    for (int i = 0; i < 6; ++i) {
        Sovrapposta[size_t(i)] = QString::fromLatin1(DefaultSovrapposto[size_t(i)]);
        Affiancata[size_t(i)] = QString::fromLatin1(DefaultAffiancato[size_t(i)]);
    }
}

namespace config {
namespace {

void blank(QStringList &lines, int n)
{
    for (int i = 0; i < n; ++i)
        lines << QString();
}

QByteArray toBytes(const QStringList &lines)
{
    // Every line ends in CR LF, the last one too. decodeLines drops the empty piece left after the
    // final break, so 170 lines written come back as 170 lines.
    const QString text = lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    QByteArray bytes;
    if (util::toCp1252(text, &bytes))
        return bytes;
    // A text Windows-1252 cannot hold: keep it whole rather than lose characters.
    QStringEncoder utf8(QStringEncoder::Utf8);
    // This is the byte-order mark that decodeLines checks for, followed by the UTF-8 bytes.
    return QByteArray("\xEF\xBB\xBF") + QByteArray(utf8(text));
}

void fillerZeros(QStringList &lines)
{
    for (int i = 0; i < 100; ++i)
        lines << QStringLiteral("0");
}

int radioIndex(const QString &line)
{
    // Clamps the value to the three indexes a two-item group allows: "5" gives 1, "-7" gives -1,
    // and a text that is no number, such as "x" or "", gives 0.
    int v = 0;
    if (!parseWholeNumber(line, &v))
        return 0;
    if (v > 1)
        return 1; // the last of the two items
    if (v < -1)
        return -1;
    return v;
}

} // namespace

QByteArray encode(const ConfigPanelTexts &p)
{
    const auto one = [](const QString &text) { return withoutLineBreaks(text); };
    QStringList l;
    l << one(p.FilenameEdit1) << one(p.EditSheet1) << one(p.FilenameEdit2) << one(p.EditSheet2);
    blank(l, 8);
    l << QString::number(p.rgTipoInterfaccia) << QString::number(p.rgVisualizzazione)
      << QString::number(p.rgSchedaTecnica);
    blank(l, 23);
    l << one(p.EditLarghezza) << one(p.EditNumeroColonne);
    blank(l, 10);
    for (const QString &s : p.Sovrapposta)
        l << one(s);
    blank(l, 4);
    for (const QString &s : p.Affiancata)
        l << one(s);
    blank(l, 4);
    fillerZeros(l);
    return toBytes(l);
}

QByteArray encodeDefault()
{
    QStringList l;
    l << QStringLiteral("Example.xlsx") << QString() << QStringLiteral("Config.xlsx");
    blank(l, 9);
    for (int i = 0; i < 4; ++i)
        l << QStringLiteral("0");
    blank(l, 10);
    l << QStringLiteral("0") << QStringLiteral("1");
    blank(l, 10);
    l << QStringLiteral("28") << QStringLiteral("3");
    blank(l, 10);
    for (const char *s : DefaultSovrapposto)
        l << QString::fromLatin1(s);
    blank(l, 4);
    for (const char *s : DefaultAffiancato)
        l << QString::fromLatin1(s);
    blank(l, 4);
    fillerZeros(l);
    return toBytes(l);
}

QStringList decodeLines(const QByteArray &bytes)
{
    QString text;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        QStringDecoder utf8(QStringDecoder::Utf8);
        text = utf8(bytes.mid(3));
    } else {
        // A file edited by hand may come back as UTF-8 without the mark (what Linux
        // editors write): valid UTF-8 is read as such; a text written by Windows-1252
        // is never valid UTF-8 save by a fluke (an accented capital before a symbol).
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        text = utf8(bytes);
        // A decode error means the bytes are not UTF-8, so they are read again as Windows-1252.
        if (utf8.hasError())
            text = util::fromCp1252(bytes);
    }
    // Only CR LF pairs become LF; a lone CR stays inside its line.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // the line end of the last line opens no new line
    return lines;
}

bool parseWholeNumber(const QString &text, int *value)
{
    qsizetype i = 0;
    // Only spaces count as leading blanks; a tab, or any character after the digits, fails the
    // parse.
    while (i < text.size() && text.at(i) == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    // A text with no digit is refused: "", "   " and " -" all return false here.
    if (i >= text.size())
        return false;
    qint64 v = 0;
    for (; i < text.size(); ++i) {
        const char16_t ch = text.at(i).unicode();
        if (ch < u'0' || ch > u'9')
            return false;
        v = v * 10 + (ch - u'0');
        // The cap is one above INT_MAX so that -2147483648 survives until the sign is applied.
        // Stopping here also keeps a long run of digits from overflowing v.
        if (v > qint64(2147483648LL))
            return false;
    }
    if (negative)
        v = -v;
    // This rejects +2147483648, which passed the cap above only for the sake of its negative twin.
    if (v > 2147483647LL || v < -2147483648LL)
        return false;
    *value = int(v);
    return true;
}

const QString &numberText(const ConfigPanelTexts &p, int field)
{
    // field must be in 0..NumberFields-1. Fields 2..7 index the stacked set and 8..13 the
    // side-by-side set; std::array::at throws for anything past 13.
    if (field == 0)
        return p.EditLarghezza;
    if (field == 1)
        return p.EditNumeroColonne;
    if (field < 8)
        return p.Sovrapposta.at(size_t(field - 2));
    return p.Affiancata.at(size_t(field - 8));
}

int firstUnloadableNumber(const ConfigPanelTexts &p)
{
    int ignored = 0;
    for (int i = 0; i < NumberFields; ++i) {
        // Line breaks are removed first, as encode removes them, so the check sees the text the
        // file would actually hold.
        if (!parseWholeNumber(withoutLineBreaks(numberText(p, i)), &ignored))
            return i;
    }
    return -1;
}

bool load(const QStringList &lines, ConfigPanelTexts &p, Settings &s)
{
    // Line numbers are 1-based. A line past the end of a short file reads as empty, which a
    // numeric field then refuses.
    auto line = [&lines](int n) { return n <= lines.size() ? lines.at(n - 1) : QString(); };
    // target is written only on success, so a failing line leaves its setting at its former value.
    auto number = [](const QString &text, int &target) {
        int v = 0;
        if (!parseWholeNumber(text, &v))
            return false;
        target = v;
        return true;
    };

    p.FilenameEdit1 = line(1);
    p.EditSheet1 = line(2);
    p.FilenameEdit2 = line(3);
    p.EditSheet2 = line(4);

    p.rgTipoInterfaccia = radioIndex(line(13));
    // Index 0 is the tablet aspect; -1 (no item) and 1 both give the other aspect.
    s.TabletAspect = p.rgTipoInterfaccia == 0;
    p.rgVisualizzazione = radioIndex(line(14));
    // The mode is the index plus one: 0 gives Affiancato (1), 1 gives Sovrapposto (2), and -1
    // gives 0, which chooseWorkingSet treats as stacked.
    s.DisplayMode = p.rgVisualizzazione + 1;
    p.rgSchedaTecnica = radioIndex(line(15));
    s.DataSheetMode = p.rgSchedaTecnica + 1;

    p.EditLarghezza = line(39);
    if (!number(p.EditLarghezza, s.CheckWidth))
        return false;
    p.EditNumeroColonne = line(40);
    if (!number(p.EditNumeroColonne, s.NumColumn))
        return false;
    for (int i = 0; i < 6; ++i) {
        p.Sovrapposta[size_t(i)] = line(51 + i);
        // LayoutSet::at returns a reference, so the parsed value lands directly in field i of the
        // stacked set.
        if (!number(p.Sovrapposta[size_t(i)], s.TwinSovrapposto.at(i)))
            return false;
    }
    for (int i = 0; i < 6; ++i) {
        p.Affiancata[size_t(i)] = line(61 + i);
        if (!number(p.Affiancata[size_t(i)], s.TwinAffiancato.at(i)))
            return false;
    }
    return true;
}

} // namespace config
