/*
 * Reads the globals substream at the start of a BIFF8 workbook stream into Globals: the sheet
 * list, the fonts, the shared strings and the active tab. readGlobals walks the records once with
 * RecordReader, from the BOF that checkBof accepts up to the globals EOF. The SST record is only
 * kept during that walk and decoded after EOF, once every FONT is known. Worksheet offsets are
 * checked only after the walk, because BOUNDSHEET records give them before the sheets themselves
 * follow.
 */
#include "catalogue/core/xls_globals.h"

namespace wb::xls {

namespace {

constexpr uint16_t Biff8 = 0x0600;
constexpr uint16_t GlobalsStream = 0x0005, WorksheetStream = 0x0010;

// Takes the offset, skips the visibility byte, then takes the type byte (0 means worksheet) and
// the name with a one-byte length; entries of other types stay in the list.
bool parseBoundSheet(const Record &rec, SheetEntry &tab)
{
    Cursor c(rec);
    tab.offset = c.u32();
    c.u8(); // visibility: hidden sheets are still sheets of the workbook
    const uint8_t type = c.u8();
    if (!c.ok() || !readPlainString(c, 1, tab.name))
        return false;
    tab.worksheet = type == 0;
    return true;
}

// A sheet offset must land on the BOF record of a worksheet substream.
bool validSheetOffset(Bytes stream, size_t offset)
{
    // Needs 8 bytes: the 4-byte record header plus the version and type fields of the BOF data;
    // e.g. size 100 and offset 93 leave 7, so false.
    if (offset >= stream.size || stream.size - offset < 8)
        return false;
    const uint8_t *p = stream.data + offset;
    // The record's length must be at least 4 and fit in what follows the header; the substream
    // type is at data offset 2, hence p + 6.
    return le16(p) == rt::Bof && le16(p + 2) >= 4 && stream.size - offset - 4 >= le16(p + 2)
           && le16(p + 6) == WorksheetStream;
}

// The record that cannot be read, by the name the file format gives it.
ReadError damaged(const char *record)
{
    return {ReadErrorKind::Damaged, QLatin1String(record)};
}

bool checkBof(const Record &rec, ReadError &error)
{
    const Bytes d = rec.data();
    if (rec.type != rt::Bof || d.size < 4) {
        error = damaged("BOF");
        return false;
    }
    const uint16_t version = le16(d.data), type = le16(d.data + 2);
    // An earlier version is reported as OldFormat, not as damage, before its type is looked at.
    if (version < Biff8) {
        error = ReadErrorKind::OldFormat;
        return false;
    }
    if (type != GlobalsStream) {
        error = damaged("BOF");
        return false;
    }
    return true;
}

} // namespace

bool readGlobals(Bytes stream, Globals &out, ReadError &error, const ReadLimits &limits)
{
    RecordReader reader(stream, 0);
    Record rec;
    if (!reader.next(rec)) {
        error = damaged("Workbook");
        return false;
    }
    if (!checkBof(rec, error))
        return false;
    Record &sst = out.sstRecord;
    int activeTab = -1;
    bool ended = false;
    while (!ended && reader.next(rec)) {
        switch (rec.type) {
        case rt::FilePass:
            error = ReadErrorKind::Encrypted;
            return false;
        case rt::BoundSheet:
            out.sheets.emplace_back();
            if (!parseBoundSheet(rec, out.sheets.back())) {
                error = damaged("BOUNDSHEET");
                return false;
            }
            break;
        case rt::Window1:
            // Only the first WINDOW1 long enough to hold the tab field (data bytes 10..11) sets
            // the active tab.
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
    // A stream that runs out before the globals EOF counts as truncated.
    if (!ended) {
        error = {ReadErrorKind::Truncated, QStringLiteral("Workbook")};
        return false;
    }
    if (!sst.segments.empty()) {
        switch (readSstMarked(sst, out.fonts, out.sst, limits.maxStrings)) {
        case SstResult::Ok:
            break;
        case SstResult::Damaged:
            error = ReadErrorKind::DamagedStrings;
            return false;
        case SstResult::TooMany:
            error = {ReadErrorKind::TooManyStrings, QString::number(limits.maxStrings)};
            return false;
        }
    }
    if (out.sheets.empty()) {
        error = ReadErrorKind::NoSheets;
        return false;
    }
    // Only worksheet entries are checked, so a later read of any of them starts at a worksheet
    // BOF.
    for (const SheetEntry &tab : out.sheets)
        if (tab.worksheet && !validSheetOffset(stream, tab.offset)) {
            error = damaged("BOUNDSHEET");
            return false;
        }
    // activeTab is still -1 here when no WINDOW1 gave one.
    out.active = activeSheetOf(out.sheets, activeTab);
    return true;
}

} // namespace wb::xls
