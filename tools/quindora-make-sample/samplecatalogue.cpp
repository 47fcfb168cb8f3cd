/*
 * Derives every article and every cell of the sample catalogue from the article's index alone,
 * with no stored data and no random generator. article() picks family, brand, power, colour
 * temperature and colour by hashing the index with a different salt for each property. Each entry
 * in sampleColumns() then turns an Article into one SampleCell through its value function. The
 * families() table and familyNames() must keep the same order, since both are indexed by
 * Article::family. brandPrefixes must likewise match brandNames().
 */
#include "samplecatalogue.h"

#include <QStringList>
#include <array>
#include <cmath>
#include <cstdint>

namespace {

// A cheap, well-spread hash so that each property of an article varies on its own.
uint32_t mix(uint32_t i, uint32_t salt)
{
    // Multiplies the index and the salt into one word, then alternates xor-shifts and
    // multiplications, so that neighbouring indexes, or one index under two salts, give unrelated
    // values.
    uint32_t x = i * 0x9E3779B1u ^ (salt * 0x85EBCA77u + 0x165667B1u);
    x ^= x >> 15;
    x *= 0x2C1B3C6Du;
    x ^= x >> 12;
    x *= 0x297A2D39u;
    x ^= x >> 15;
    return x;
}

// Maps the hash into 0..n-1 by remainder, so n must be at least 1. Only a.index is read, so it can
// be called on a partly filled Article.
int pick(const Article &a, uint32_t salt, int n)
{
    return int(mix(uint32_t(a.index), salt) % uint32_t(n));
}

// Per-family ranges used by article() and the column functions. Powers and beams are chosen by
// index, while efficiency, kgPerWatt and euroPerWatt scale with the power.
struct Family {
    QString prefix;
    std::vector<int> powers;
    QString ip;
    QString ik;
    double efficiency;   // lm/W, lowest
    double kgPerWatt;
    double euroPerWatt;
    std::vector<int> beams;
    QString material;
    QStringList uses;
};

const std::vector<Family> &families()
{
    static const std::vector<Family> f{
        {"PRJ", {10, 20, 30, 50, 80, 100, 150, 200}, "IP66", "IK08", 118, 0.021, 0.55, {30, 60, 90, 120},
         "Alluminio pressofuso", {"Facciate", "Parcheggi", "Piazzali", "Impianti sportivi", "Cantieri"}},
        {"HBY", {100, 150, 200, 240}, "IP65", "IK08", 140, 0.018, 0.62, {60, 90, 120},
         "Alluminio pressofuso", {"Magazzini", "Capannoni", "Palestre", "Logistica", "Officine"}},
        {"TST", {18, 24, 36, 45, 60}, "IP65", "IK10", 125, 0.030, 0.95, {120},
         "Policarbonato", {"Parcheggi interrati", "Officine", "Celle frigorifere", "Magazzini", "Cantine"}},
        {"PNL", {30, 36, 40}, "IP40", "IK07", 110, 0.080, 1.35, {110},
         "Acciaio verniciato", {"Uffici", "Scuole", "Negozi", "Ospedali", "Corridoi"}},
        {"STR", {30, 60, 90, 120, 150}, "IP66", "IK09", 135, 0.040, 1.10, {70, 140},
         "Alluminio pressofuso", {"Strade", "Parcheggi", "Piazzali", "Piste ciclabili"}},
        {"LIN", {25, 40, 50}, "IP20", "IK06", 120, 0.045, 2.10, {90, 110},
         "Alluminio estruso", {"Uffici", "Negozi", "Showroom", "Corridoi", "Scuole"}},
        {"TRK", {10, 20, 30, 40}, "IP20", "IK05", 98, 0.035, 2.40, {15, 24, 36, 60},
         "Alluminio", {"Negozi", "Showroom", "Musei", "Ristoranti"}},
        {"EMG", {2, 3, 4}, "IP42", "IK07", 90, 0.180, 14.0, {120},
         "Policarbonato", {"Corridoi", "Uffici", "Scuole", "Uscite di sicurezza"}},
    };
    return f;
}

const std::array<QString, 3> colours{"Grigio", "Nero", "Bianco"};
const std::array<QString, 5> brandPrefixes{"LMT", "FRV", "ARD", "VTX", "KLV"};

const Family &familyOf(const Article &a) { return families()[size_t(a.family)]; }

double efficiency(const Article &a)
{
    // Adds 0.0 to 25.9 lm/W to the family's floor: a floodlight (118) with pick 23 gets 120.3.
    return familyOf(a).efficiency + pick(a, 11, 260) / 10.0;
}

double flux(const Article &a)
{
    // Rounds to the nearest 10 lm: 50 W at 120.3 lm/W is 6015, which becomes 6020.
    return std::round(a.power * efficiency(a) / 10.0) * 10.0;
}

QString powerCct(const Article &a)
{
    return QString("%1 W %2 K").arg(a.power).arg(a.cct);
}

SampleCell description(const Article &a)
{
    const QString family = familyNames()[size_t(a.family)];
    // Every seventh article (index 3, 10, 17...) gets a bold power and an italic temperature. This
    // test comes first, so index 185, which also meets the next test, keeps this form.
    if (a.index % 7 == 3)
        return SampleCell::rich({{family + " "}, {QString("%1 W").arg(a.power), true},
                                 {QString(" %1 K").arg(a.cct), false, true}});
    // Otherwise the power is bold and italic and the IP grade underlined, following Fragment's
    // bold, italic, underline field order.
    if (a.index % 29 == 11)
        return SampleCell::rich({{family + " "}, {QString("%1 W").arg(a.power), true, true},
                                 {" "}, {familyOf(a).ip, false, false, true}});
    return SampleCell::str(family + " " + powerCct(a));
}

SampleCell uses(const Article &a)
{
    const QStringList &pool = familyOf(a).uses;
    // Takes two to four consecutive uses from a random start, wrapping round the pool. With a
    // four-use pool, first 3 and count 3, this yields items 3, 0 and 1; the k < pool.size() bound
    // stops repeats.
    const int first = pick(a, 21, int(pool.size()));
    const int count = 2 + pick(a, 22, 3);
    QStringList out;
    for (int k = 0; k < count && k < pool.size(); ++k)
        out << pool[(first + k) % pool.size()];
    return SampleCell::str(out.join(", "));
}

SampleCell discount(const Article &a)
{
    // Writes a zero, which differs from the empty cell most articles get. This test wins over the
    // next one, so index 130 gets 0 rather than a discount.
    if (a.index % 41 == 7)
        return SampleCell::num(0);
    if (a.index % 5 == 0)
        return SampleCell::num(5 * (1 + pick(a, 31, 4)));
    return {};
}

SampleCell note(const Article &a)
{
    switch (a.index % 13) {
    // The cell text holds a line break, as case 10 holds a tab.
    case 2: return SampleCell::str("Montaggio a parete\nStaffa inclusa");
    case 5: return SampleCell::rich({{"Disponibile "}, {"su ordinazione", false, true}});
    // Builds the next article to name it: index 8 refers to KL10010, the code of article 9.
    case 8: return SampleCell::rich({{"Sostituisce "}, {"art. " + article(a.index + 1).code, true},
                                     {" (fuori produzione)", false, true}});
    case 10: return SampleCell::str("Ottica asimmetrica\tcon schermo antiabbagliamento");
    default: return {};
    }
}

SampleCell num(double v) { return SampleCell::num(v); }
SampleCell str(const QString &s) { return SampleCell::str(s); }

} // namespace

const std::vector<QString> &familyNames()
{
    static const std::vector<QString> n{"Proiettore LED", "Campana industriale", "Plafoniera stagna",
                                        "Pannello LED", "Armatura stradale", "Lineare sospeso",
                                        "Faretto a binario", "Lampada di emergenza"};
    return n;
}

const std::vector<QString> &brandNames()
{
    static const std::vector<QString> n{"Lumetra", "Faroval", "Ardesio Luce", "Vetralux", "Kelvia"};
    return n;
}

Article article(int index)
{
    Article a;
    // The index must be set first, since every pick below hashes it. The family must be set before
    // familyOf() reads its power list.
    a.index = index;
    a.family = pick(a, 1, int(families().size()));
    a.brand = pick(a, 2, int(brandNames().size()));
    const auto &powers = familyOf(a).powers;
    a.power = powers[size_t(pick(a, 3, int(powers.size())))];
    // 4000 K appears twice, so it comes up in about two articles out of five.
    static const int ccts[] = {3000, 4000, 4000, 5700, 6500};
    a.cct = ccts[pick(a, 4, 5)];
    // Panels (family 3) are always white; other families take any of the three colours.
    a.colour = a.family == 3 ? 2 : pick(a, 5, 3);
    a.code = QString("KL%1").arg(10001 + index);
    // The picture is left out for indexes 17, 78, 139 and so on.
    a.withPicture = index % 61 != 17;
    return a;
}

const std::vector<SampleColumn> &sampleColumns()
{
    // Each entry holds, in order: title, rules keyword, picture-folder flag, code flag,
    // quick-search flag, the benchmark flag and the cell function. Exactly three columns have the
    // benchmark flag false (Foto, operating temperature and EAN), leaving the 25 benchmark
    // columns.
    static const std::vector<SampleColumn> cols{
        {"Codice", "", false, true, true, true, [](const Article &a) { return str(a.code); }},
        {"Codice produttore", "", false, true, false, true, [](const Article &a) {
             // Joins brand prefix, family prefix, power padded to three digits, and hundreds of
             // kelvin. Brand 0 with a 50 W floodlight at 4000 K gives LMT-PRJ050-40.
             return str(QString("%1-%2%3-%4").arg(brandPrefixes[size_t(a.brand)], familyOf(a).prefix)
                            .arg(a.power, 3, 10, QChar('0')).arg(a.cct / 100));
         }},
        {"Descrizione", "", false, false, false, true, description},
        {"Famiglia", "", false, false, false, true, [](const Article &a) { return str(familyNames()[size_t(a.family)]); }},
        {"Marca", "", false, false, true, true, [](const Article &a) { return str(brandNames()[size_t(a.brand)]); }},
        {"Foto", "notuse", true, false, false, false, [](const Article &a) {
             // Indexes 57, 154 and so on get an empty cell, though writeSamplePictures still draws
             // their file when withPicture holds.
             return str(a.index % 97 == 57 ? QString() : a.code + ".jpg");
         }},
        {"Potenza (W)", "range", false, false, false, true, [](const Article &a) { return num(a.power); }},
        {"Flusso luminoso (lm)", "range", false, false, false, true, [](const Article &a) { return num(flux(a)); }},
        {"Efficienza (lm/W)", "range", false, false, false, true, [](const Article &a) {
             // Recomputes the ratio from the rounded flux, to one decimal: 6020 lm at 50 W gives
             // 120.4.
             return num(std::round(flux(a) / a.power * 10) / 10);
         }},
        {"Temperatura colore (K)", "", false, false, false, true, [](const Article &a) { return num(a.cct); }},
        {"CRI", "", false, false, false, true, [](const Article &a) { return num(pick(a, 6, 4) == 0 ? 90 : 80); }},
        {"Angolo fascio (°)", "", false, false, false, true, [](const Article &a) {
             const auto &b = familyOf(a).beams;
             return num(b[size_t(pick(a, 7, int(b.size())))]);
         }},
        {"Grado IP", "", false, false, false, true, [](const Article &a) { return str(familyOf(a).ip); }},
        {"Grado IK", "", false, false, false, true, [](const Article &a) { return str(familyOf(a).ik); }},
        {"Tensione (V)", "", false, false, false, true, [](const Article &a) {
             return str(a.family == 6 ? "48 DC" : a.family == 4 ? "100-277" : "220-240");
         }},
        {"Dimmerabile", "", false, false, false, true, [](const Article &a) {
             // "No" is listed twice, so two articles in five are not dimmable.
             static const QString d[] = {"No", "No", "DALI", "1-10V", "Push"};
             return str(d[pick(a, 8, 5)]);
         }},
        {"Materiale", "", false, false, false, true, [](const Article &a) { return str(familyOf(a).material); }},
        {"Colore", "", false, false, false, true, [](const Article &a) { return str(colours[size_t(a.colour)]); }},
        {"Peso (kg)", "range", false, false, false, true, [](const Article &a) {
             // Adds a 0.4 kg base, the family's weight per watt and 0.00 to 0.39 kg, rounded to
             // two decimals. A 100 W high bay with pick 5 weighs 0.4 + 1.8 + 0.05 = 2.25 kg.
             return num(std::round((0.4 + a.power * familyOf(a).kgPerWatt + pick(a, 9, 40) / 100.0) * 100) / 100);
         }},
        {"Dimensioni (mm)", "notingrid", false, false, false, true, [](const Article &a) {
             // Length grows with power: 50 W with pick 2 gives 240. Width is 240*3/4 = 180 by
             // integer division and depth is 40 for family 0, giving 240x180x40.
             const int l = 120 + a.power * 2 + pick(a, 10, 5) * 10;
             return str(QString("%1x%2x%3").arg(l).arg(l * 3 / 4).arg(40 + a.family * 5));
         }},
        {"Temperatura di esercizio (°C)", "", false, false, false, false, [](const Article &a) {
             return str(a.family == 3 || a.family >= 5 ? "-10 / +40" : "-30 / +50");
         }},
        {"Durata (h)", "", false, false, false, true, [](const Article &a) {
             // Emergency lamps (family 7) last 30000 h; all others 50000, 75000 or 100000 h.
             return num(a.family == 7 ? 30000 : 50000 + 25000 * pick(a, 12, 3));
         }},
        {"Garanzia (anni)", "", false, false, false, true, [](const Article &a) { return num(a.brand < 2 ? 5 : 3); }},
        {"Sconto (%)", "", false, false, false, true, discount},
        {"Prezzo (€)", "range", false, false, false, true, [](const Article &a) {
             // The price per watt rises 8% per brand index. A 100 W floodlight of brand 0 has base
             // 12 + 55 = 67, so it sells at 67.5 or 67.9.
             const double base = 12 + a.power * familyOf(a).euroPerWatt * (1 + a.brand * 0.08);
             return num(std::floor(base) + (pick(a, 13, 2) ? 0.9 : 0.5));
         }},
        {"Applicazioni", "findcont", false, false, false, true, uses},
        {"EAN", "notingrid", false, false, false, false, [](const Article &a) {
             // The remainder plus 10^9 lies in 1000000000..1999999999, so the code always has 13
             // digits and begins 8051.
             return str(QString("805%1").arg(mix(uint32_t(a.index), 14) % 1000000000u + 1000000000ull));
         }},
        {"Note", "notuse", false, false, false, true, note},
    };
    return cols;
}
