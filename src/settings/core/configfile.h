#pragma once
// The configuration file: 170 positional lines, CR LF, Windows-1252 (or UTF-8 with
// a byte-order mark when a text has no place in Windows-1252). A line's number alone
// says what it holds; the loader reads the first 70 lines.
#include "settings/core/settings.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>

// The texts of the configuration panel's controls that the file holds.
struct ConfigPanelTexts
{
    QString FilenameEdit1 = QStringLiteral("Example.xlsx");
    QString EditSheet1;
    QString FilenameEdit2 = QStringLiteral("Config.xlsx");
    QString EditSheet2;
    int rgTipoInterfaccia = 0; // -1: no item selected
    int rgVisualizzazione = 0;
    int rgSchedaTecnica = 0;
    QString EditLarghezza = QStringLiteral("28");
    QString EditNumeroColonne = QStringLiteral("3");
    std::array<QString, 6> Sovrapposta;
    std::array<QString, 6> Affiancata;

    ConfigPanelTexts();
    bool operator==(const ConfigPanelTexts &) const = default;
};

namespace config {

constexpr int FileLines = 170;
constexpr int ReadLines = 70;

// The file SalvaConfigurazione writes for these panel texts. Line breaks inside a
// text are left out: each value keeps its own line.
QByteArray encode(const ConfigPanelTexts &panel);
// The file WriteDefault writes.
QByteArray encodeDefault();
// The lines of a file as the loader sees them (either encoding, or UTF-8 without the
// mark as an editor saves it; CR LF or LF).
QStringList decodeLines(const QByteArray &bytes);

// A whole number as the platform's integer parser reads it: optional leading
// blanks and sign, digits, nothing after them.
bool parseWholeNumber(const QString &text, int *value);

// The numeric fields in file order: EditLarghezza, EditNumeroColonne, the six
// stacked layout values, the six side-by-side ones.
constexpr int NumberFields = 14;
const QString &numberText(const ConfigPanelTexts &panel, int field);
// The first numeric field whose text the loader would refuse (a save of it would
// stop the next load there), or -1 when every one loads.
int firstUnloadableNumber(const ConfigPanelTexts &panel);

// Loads the lines into the panel texts and the settings, in file order. On a numeric
// line that is not a whole number it stops there: what came before keeps its new
// value, the failing line's text is already in the panel, the rest is untouched.
// Returns false in that case.
bool load(const QStringList &lines, ConfigPanelTexts &panel, Settings &settings);

} // namespace config
