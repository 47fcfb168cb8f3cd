// The two inner layers of the .xls reader on bytes alone: the record reader with its
// CONTINUE records, and the shared-string table at the record boundaries that no writer
// produces on demand.
#include "catalogue/core/celltext.h"
#include "catalogue/core/xls_cells.h"
#include "catalogue/core/xls_records.h"
#include "catalogue/core/xls_strings.h"

#include <QTest>

using namespace wb::xls;

namespace {

// Frames data as one record: a 4-byte header holding the type and then the data length, each as
// 16-bit little-endian, followed by the data itself.
QByteArray record(uint16_t type, const QByteArray &data)
{
    QByteArray out(4, '\0');
    out[0] = char(type & 0xFF);
    out[1] = char(type >> 8);
    out[2] = char(data.size() & 0xFF);
    out[3] = char(data.size() >> 8);
    return out + data;
}

// Each int keeps only its low 8 bits as one byte, so the values 0 to 255 come out as themselves.
QByteArray bytes(std::initializer_list<int> list)
{
    QByteArray out;
    for (int b : list)
        out.append(char(b));
    return out;
}

} // namespace

class TestXlsRecords : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void continuesAttached();
    void sst_data();
    void sst();
    void progressWhileReadingCells();
};

void TestXlsRecords::continuesAttached()
{
    // The SST data "ab" is followed by two CONTINUE records, the second one empty. Next come an
    // EOF, a record after that EOF, and a last header whose length runs past the end of the
    // stream.
    const QByteArray stream = record(rt::Sst, "ab") + record(rt::Continue, "cde") + record(rt::Continue, "")
                              + record(rt::Eof, "") + record(rt::Number, "xy")
                              + bytes({0x03, 0x02, 0xFF, 0x00, 1, 2}); // claims 255 bytes, holds 2
    RecordReader reader({reinterpret_cast<const uint8_t *>(stream.constData()), size_t(stream.size())}, 0);
    Record rec;
    QVERIFY(reader.next(rec));
    QCOMPARE(rec.type, rt::Sst);
    // Both CONTINUE records become segments of the SST record, the empty one included, for 2 + 3 +
    // 0 = 5 bytes in all.
    QCOMPARE(rec.segments.size(), size_t(3));
    QCOMPARE(rec.segments[1].size, size_t(3));
    // The cursor starts at byte 1 of the joined data, which is 'b'.
    Cursor c(rec, 1);
    QCOMPARE(c.u16(), uint16_t('b' | 'c' << 8)); // a raw read runs on into the CONTINUE
    // After the u16 the cursor is at byte 3. Two more bytes bring it to 5, the end, passing over
    // the empty segment.
    c.skip(2);
    QVERIFY(c.ok() && c.atEnd());
    // A read past the end clears ok() instead of giving data.
    c.u8();
    QVERIFY(!c.ok());

    QVERIFY(reader.next(rec));
    QCOMPARE(rec.type, rt::Eof);
    // The reader goes on past an EOF record. Only the cut header stops it, and truncated() then
    // reports it.
    QVERIFY(reader.next(rec));
    QCOMPARE(rec.type, rt::Number);
    QVERIFY(!reader.next(rec));
    QVERIFY(reader.truncated());
}

void TestXlsRecords::sst_data()
{
    QTest::addColumn<QList<QByteArray>>("segments"); // SST data after the counts, then each CONTINUE
    QTest::addColumn<QString>("expected");           // strings joined by "|", or "ERR"

    QTest::newRow("empty CONTINUE inside the characters")
        << QList<QByteArray>{bytes({4, 0, 0}) + "ab", "", bytes({0}) + "cd"} << "abcd";
    // 'X' ends the first segment as half of a 16-bit character and is lost. The next segment opens
    // with its own option byte, 1, and 'b',0 completes the second character.
    QTest::newRow("lone byte of a 16-bit character dropped")
        << QList<QByteArray>{bytes({2, 0, 1, 'a', 0, 'X'}), bytes({1, 'b', 0})} << "ab";
    // The length's low byte 3 ends the first segment and its high byte 0 opens the next. A split
    // inside the length brings no option byte at the continuation: option 0 and "abc" follow
    // directly.
    QTest::newRow("length split across records, no option byte")
        << QList<QByteArray>{bytes({3}), bytes({0, 0}) + "abc" + bytes({1, 0, 0}) + "d"} << "abc|d";
    QTest::newRow("16-bit then 8-bit then 16-bit")
        << QList<QByteArray>{bytes({3, 0, 1, 0xA9, 0x03}), bytes({0, 'x'}), bytes({1, 0xAC, 0x20})}
        << QString::fromUtf8("Ωx€");
    QTest::newRow("count says nothing, strings present")
        << QList<QByteArray>{bytes({1, 0, 0}) + "a" + bytes({1, 0, 0}) + "b"} << "a|b";
    QTest::newRow("characters past the data") << QList<QByteArray>{bytes({9, 0, 0}) + "abc"} << "ERR";
    QTest::newRow("negative phonetic size") << QList<QByteArray>{bytes({1, 0, 4, 0xFF, 0xFF, 0xFF, 0xFF}) + "a"}
                                            << "ERR";
    QTest::newRow("phonetic size past the data")
        << QList<QByteArray>{bytes({1, 0, 4, 0x00, 0x00, 0x01, 0x00}) + "a"} << "ERR";
    QTest::newRow("runs past the data") << QList<QByteArray>{bytes({1, 0, 8, 0xFF, 0xFF}) + "a" + bytes({0, 0})}
                                        << "ERR";
    QTest::newRow("header cut by the end") << QList<QByteArray>{bytes({1, 0})} << "ERR";
    // Option 5 means 16-bit characters with phonetic data. After the count and option comes the
    // 4-byte phonetic size 2, then Ω and 'z' as two 16-bit characters. The 2 phonetic bytes "pq"
    // are skipped before "k" is read.
    QTest::newRow("16-bit in one piece, phonetic data skipped")
        << QList<QByteArray>{bytes({2, 0, 5, 2, 0, 0, 0, 0xA9, 0x03, 'z', 0, 'p', 'q'}) + bytes({1, 0, 0}) + "k"}
        << QString::fromUtf8("Ωz|k");
    QTest::newRow("line break and tab") << QList<QByteArray>{bytes({3, 0, 0}) + "a\nb" + bytes({2, 0, 1, '\t', 0, 'c', 0})}
                                        << "a\nb|\tc";
    // Option 8 adds a 2-byte run count, here 1. The single 4-byte run {1, 0, 5, 0} follows "ab",
    // and none of its bytes reach the text.
    QTest::newRow("runs kept apart from the characters")
        << QList<QByteArray>{bytes({2, 0, 8, 1, 0}) + "ab" + bytes({1, 0, 5, 0}) + bytes({1, 0, 0}) + "c"} << "ab|c";
}

void TestXlsRecords::sst()
{
    QFETCH(QList<QByteArray>, segments);
    QFETCH(QString, expected);
    // Eight zero bytes go in front of the first segment as the two counts. They are added before
    // any pointer into the segments is taken, since prepending can move the bytes.
    segments[0].prepend(QByteArray(8, '\0'));
    Record rec;
    rec.type = rt::Sst;
    for (const QByteArray &s : segments)
        rec.segments.push_back({reinterpret_cast<const uint8_t *>(s.constData()), size_t(s.size())});
    FontTable fonts; // font 5 is bold
    for (int i = 0; i < 4; ++i)
        fonts.add({});
    fonts.add({true, false, false});
    std::vector<wb::RichText> strings;
    QStringList got;
    QStringList marked; // as the cells show them
    // A refused table reads as "ERR" in both lists, so an error row is compared by the same rule
    // as a good one.
    if (readSst(rec, fonts, strings, wb::ReadLimits{}.maxStrings) == SstResult::Ok) {
        for (const wb::RichText &t : strings) {
            got << t.text;
            marked << wb::markedText(t);
        }
    } else {
        got << "ERR";
        marked << "ERR";
    }
    QCOMPARE(got.join('|'), expected);

    // Read straight into one block of marked texts, the same strings come out.
    wb::MarkedTexts block;
    QStringList fromBlock;
    if (readSstMarked(rec, fonts, block, wb::ReadLimits{}.maxStrings) == SstResult::Ok)
        for (size_t i = 0; i < block.size(); ++i)
            fromBlock << block.at(i).toString();
    else
        fromBlock << "ERR";
    QCOMPARE(fromBlock, marked);
    // Past the cap of strings, both refuse the table.
    if (strings.size() > 1) {
        QCOMPARE(readSst(rec, fonts, strings, 1), SstResult::TooMany);
        QCOMPARE(readSstMarked(rec, fonts, block, 1), SstResult::TooMany);
    }
}

// A sheet of 20,000 cell records tells how far it has come while its cells are read,
// in bytes of the sheet, up to the next sheet's start.
void TestXlsRecords::progressWhileReadingCells()
{
    const QByteArray bof = record(rt::Bof, bytes({0, 6, 0x10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    QByteArray sheet = bof;
    // Each NUMBER record stores the row as a low byte and a high byte, so rows 0 to 19,999 fit.
    // Every record is 4 + 14 = 18 bytes.
    for (int r = 0; r < 20000; ++r)
        sheet += record(rt::Number, bytes({r & 0xFF, r >> 8, 0, 0, 15, 0, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F}));
    sheet += record(rt::Eof, "");
    const QByteArray next = bof + record(rt::Eof, "");
    // 100 zero bytes come first, so the sheet begins at offset 100, where the first entry in
    // globals points.
    const QByteArray stream = QByteArray(100, '\0') + sheet + next;
    Globals globals;
    // The second entry's offset marks where the first sheet ends. The total reported is therefore
    // sheet.size(): 20 + 20,000 × 18 + 4 = 360,024 bytes.
    globals.sheets = {SheetEntry{"Primo", 100, true}, SheetEntry{"Secondo", size_t(100 + sheet.size()), true}};
    QList<QPair<quint64, quint64>> told;
    wb::Sheet out;
    wb::ReadError error;
    QVERIFY(readCells({reinterpret_cast<const uint8_t *>(stream.constData()), size_t(stream.size())}, 100, globals,
                      out, error, [&](uint64_t done, uint64_t total) { told.append({done, total}); }));
    QCOMPARE(out.rowCount, 20000);
    // 20,000 records pass 8,192 and 16,384 but not 24,576, hence two reports.
    QCOMPARE(told.size(), 2); // every 8,192 records
    for (const auto &[done, total] : told) {
        QCOMPARE(total, quint64(sheet.size()));
        QVERIFY(done > 0 && done < total);
    }
    QVERIFY(told[0].first < told[1].first);
}

QTEST_GUILESS_MAIN(TestXlsRecords)
#include "tst_xls_records.moc"
