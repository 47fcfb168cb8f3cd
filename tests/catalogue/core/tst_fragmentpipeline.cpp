// An .xlsx part read through the fragment pipeline when memory runs out at its end:
// the read ends with "out of memory", and no fragment still on the pool outlives it.
#include "catalogue/core/readlimits.h"
#include "catalogue/core/workbookfile.h"
#include "catalogue/core/xlsx_pipeline.h"
#include "catalogue/core/xlsx_zip.h"
#include "util/core/threadpool.h"

#include <QFile>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <new>
#include <thread>

using namespace wb;
using namespace wb::xlsx;

class TestFragmentPipeline : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void outOfMemoryAtTheEnd();
};

void TestFragmentPipeline::outOfMemoryAtTheEnd()
{
    WorkbookFile file;
    QCOMPARE(file.open(QFile::encodeName(QStringLiteral(QUINDORA_FIXTURES "/xlsx/many_rows_no_r.xlsx")).constData()),
             WorkbookFile::Status::Ok);
    ZipArchive zip;
    ReadError error;
    QVERIFY(zip.open(file, ReadLimits{}, &error));
    const PartSource source{zip, "xl/worksheets/sheet1.xml", "sheetData", "row", "c", ReadLimits{}.maxItemBytes};

    // The part's fragments, counted by a read that goes through.
    int fragments = 0;
    const FragmentTask count = [&fragments](Fragment &) -> std::function<bool(ReadError *)> {
        return [&fragments](ReadError *) {
            ++fragments;
            return true;
        };
    };
    QVERIFY(parseFragments(source, count, &error));
    QVERIFY2(fragments > 2, "the part must give several fragments");

    // Memory runs out at the first merge after the part has been cut, while the fragments
    // cut last are still on the pool; each takes a while to parse.
    const int parallel = int(util::threadPool().concurrency());
    const int failAt = std::max(1, fragments - parallel + 1);
    int merged = 0;
    std::atomic<int> parsed{0};
    const FragmentTask failing = [&](Fragment &) -> std::function<bool(ReadError *)> {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ++parsed;
        return [&](ReadError *) {
            if (++merged == failAt)
                throw std::bad_alloc();
            return true;
        };
    };
    error = ReadError();
    bool read = true;
    try {
        read = parseFragments(source, failing, &error);
    } catch (const std::bad_alloc &) {
        read = true;
    }
    // Nothing of the read goes on once it has ended.
    const int parsedAtEnd = parsed;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    QCOMPARE(parsed.load(), parsedAtEnd);
    QVERIFY2(!read, "running out of memory must end the read, not escape it");
    QCOMPARE(error.kind, ReadErrorKind::OutOfMemory);
}

QTEST_GUILESS_MAIN(TestFragmentPipeline)
#include "tst_fragmentpipeline.moc"
