#include "catalogue/core/xls_globals.h"

namespace wb::xls {

namespace {

constexpr uint16_t Biff8 = 0x0600;
constexpr uint16_t GlobalsStream = 0x0005, WorksheetStream = 0x0010;

struct Tab {
    bool worksheet = false;
    SheetEntry entry;
};

bool parseBoundSheet(const Record &rec, Tab &tab)
{
    Cursor c(rec);
    tab.entry.offset = c.u32();
    c.u8(); // visibility: hidden sheets are still sheets of the workbook
    const uint8_t type = c.u8();
    if (!c.ok() || !readPlainString(c, 1, tab.entry.name))
        return false;
    tab.worksheet = type == 0;
    return true;
}

// A sheet offset must land on the BOF record of a worksheet substream.
bool validSheetOffset(Bytes stream, size_t offset)
{
    if (offset >= stream.size || stream.size - offset < 8)
        return false;
    const uint8_t *p = stream.data + offset;
    return le16(p) == rt::Bof && le16(p + 2) >= 4 && stream.size - offset - 4 >= le16(p + 2)
           && le16(p + 6) == WorksheetStream;
}

QString damaged(const char *what)
{
    return QStringLiteral("Il file .xls è danneggiato (%1).").arg(QLatin1String(what));
}

bool checkBof(const Record &rec, QString &error)
{
    const Bytes d = rec.data();
    if (rec.type != rt::Bof || d.size < 4) {
        error = damaged("manca l'intestazione della cartella di lavoro");
        return false;
    }
    const uint16_t version = le16(d.data), type = le16(d.data + 2);
    if (version < Biff8) {
        error = oldFormatMessage();
        return false;
    }
    if (type != GlobalsStream) {
        error = damaged("intestazione della cartella di lavoro non valida");
        return false;
    }
    return true;
}

} // namespace

QString oldFormatMessage()
{
    return QStringLiteral("Il file è nel formato di Excel 5.0/95 o precedente, non supportato: "
                          "salvarlo come cartella di lavoro di Excel 97-2003 o .xlsx.");
}

bool readGlobals(Bytes stream, Globals &out, QString &error)
{
    RecordReader reader(stream, 0);
    Record rec;
    if (!reader.next(rec) || !checkBof(rec, error)) {
        if (error.isEmpty())
            error = damaged("flusso della cartella di lavoro vuoto");
        return false;
    }
    std::vector<Tab> tabs;
    Record sst;
    int activeTab = -1;
    bool ended = false;
    while (!ended && reader.next(rec)) {
        switch (rec.type) {
        case rt::FilePass:
            error = QStringLiteral("Il file è protetto da password.");
            return false;
        case rt::BoundSheet:
            tabs.emplace_back();
            if (!parseBoundSheet(rec, tabs.back())) {
                error = damaged("elenco dei fogli");
                return false;
            }
            break;
        case rt::Window1:
            if (activeTab < 0 && rec.data().size >= 12)
                activeTab = le16(rec.data().data + 10);
            break;
        case rt::Font:
            out.fonts.add(parseFont(rec.data()));
            break;
        case rt::Sst:
            sst = rec; // read at the end, when every FONT its runs name is known
            break;
        case rt::Eof:
            ended = true;
            break;
        default:
            break;
        }
    }
    if (!ended) {
        error = damaged("flusso troncato");
        return false;
    }
    if (!sst.segments.empty() && !readSst(sst, out.fonts, out.sst)) {
        error = damaged("tabella dei testi");
        return false;
    }
    for (size_t i = 0; i < tabs.size(); ++i) {
        if (!tabs[i].worksheet)
            continue;
        if (!validSheetOffset(stream, tabs[i].entry.offset)) {
            error = damaged("posizione di un foglio non valida");
            return false;
        }
        // The active tab counts every tab; a chart tab that was active leaves the first sheet.
        if (activeTab == int(i))
            out.active = int(out.sheets.size());
        out.sheets.push_back(std::move(tabs[i].entry));
    }
    if (out.sheets.empty()) {
        error = QStringLiteral("La cartella di lavoro non contiene fogli di lavoro.");
        return false;
    }
    return true;
}

} // namespace wb::xls
