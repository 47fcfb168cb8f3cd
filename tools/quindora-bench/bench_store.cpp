// quindora-bench store [--rows N]
//   Holds the cells of the large sample catalogue (N articles and a title row, the
//   25 columns quindora-make-sample writes, each cell turned into the text the
//   reader gives it) in three ways, each in a process of its own so that one does
//   not inherit the other's heap:
//     store   the columnar store, filled column by column on the pool
//     own     a QString per cell, each with its own buffer
//     shared  a QString per cell, equal texts of a column sharing one buffer, as the
//             reader's shared strings and number texts do today
//   and then builds the store from a grid of those texts on one thread and on the
//   pool. Prints the resident memory each way takes and the ratios.
#include "benchcommand.h"
#include "samplecatalogue.h"

#include "catalogue/core/celltext.h"
#include "catalogue/core/columnstore.h"
#include "util/core/threadpool.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QLocale>
#include <QMap>
#include <QProcess>

#include <cstdio>

namespace {

const QLocale &catalogueLocale()
{
    static const QLocale l(QLocale::Italian, QLocale::Italy);
    return l;
}

// The text the reader gives a written cell.
QString cellText(const SampleCell &cell)
{
    switch (cell.kind) {
    case SampleCell::Empty:
        return {};
    case SampleCell::Number:
        return wb::numberText(cell.number, catalogueLocale());
    case SampleCell::Text:
        return wb::markedText(wb::RichText{cell.text, {}});
    case SampleCell::Rich: {
        wb::RichText t;
        for (const Fragment &f : cell.fragments) {
            t.runs.push_back({uint32_t(t.text.size()), f.bold, f.italic, f.underline});
            t.text += f.text;
        }
        return wb::markedText(t);
    }
    }
    return {};
}

class Sample
{
public:
    explicit Sample(int articles) : m_articles(articles)
    {
        for (const SampleColumn &c : sampleColumns())
            if (c.benchmark)
                m_cols.push_back(&c);
    }
    int cols() const { return int(m_cols.size()); }
    int rows() const { return m_articles + 1; }
    QString text(int col, int row) const
    {
        const SampleColumn &c = *m_cols[size_t(col)];
        return row == 0 ? c.title : cellText(c.value(article(row - 1)));
    }

private:
    int m_articles;
    std::vector<const SampleColumn *> m_cols;
};

// A line of /proc/self/status, in kB.
long statusKb(const char *field)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toLong();
    return -1;
}

// From here on, the peak counts from the present resident size.
void resetPeak()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

void put(const char *key, double value)
{
    std::printf("%s %.3f\n", key, value);
    std::fflush(stdout);
}

double mb(long kb)
{
    return kb / 1024.0;
}

void phaseStore(const Sample &s)
{
    resetPeak();
    const long base = statusKb("VmRSS");
    ColumnStore store(s.cols(), 1);
    util::threadPool().parallelFor(size_t(s.cols()), [&](size_t c) {
        TextColumn &col = store.column(int(c));
        col.clear();
        col.reserve(size_t(s.rows()));
        for (int r = 0; r < s.rows(); ++r)
            col.append(s.text(int(c), r));
    }, 1);
    store.finishRows();
    store.shrinkToFit();
    put("resident_mb", mb(statusKb("VmRSS") - base));
    put("peak_mb", mb(statusKb("VmHWM") - base));
    put("bytes_mb", store.bytes() / 1048576.0);
    store.clear();
    put("after_clear_mb", mb(statusKb("VmRSS") - base));
}

std::vector<std::vector<QString>> stringTable(const Sample &s, bool share)
{
    std::vector<std::vector<QString>> table(size_t(s.cols()));
    util::threadPool().parallelFor(size_t(s.cols()), [&](size_t c) {
        std::vector<QString> &col = table[c];
        col.reserve(size_t(s.rows()));
        QHash<QString, QString> seen;
        for (int r = 0; r < s.rows(); ++r) {
            const QString t = s.text(int(c), r);
            if (!share) {
                // A buffer of its own, even for a text the generator hands out shared.
                col.push_back(QString(t.constData(), t.size()));
                continue;
            }
            auto it = seen.constFind(t);
            if (it == seen.constEnd())
                it = seen.insert(t, t);
            col.push_back(*it);
        }
    }, 1);
    return table;
}

void phaseStrings(const Sample &s, bool share)
{
    resetPeak();
    const long base = statusKb("VmRSS");
    const auto table = stringTable(s, share);
    put("resident_mb", mb(statusKb("VmRSS") - base));
    put("peak_mb", mb(statusKb("VmHWM") - base));
}

void phaseTime(const Sample &s)
{
    StringGrid grid(s.cols(), s.rows());
    {
        auto table = stringTable(s, true);
        for (int c = 0; c < s.cols(); ++c)
            grid.column(c) = std::move(table[size_t(c)]);
    }
    qint64 one = -1, pool = -1;
    const auto best = [](qint64 &slot, qint64 v) { slot = slot < 0 ? v : std::min(slot, v); };
    for (int round = 0; round < 3; ++round) {
        QElapsedTimer t;
        t.start();
        ColumnStore a = ColumnStore::fromGrid(grid, nullptr);
        best(one, t.nsecsElapsed());
        a.clear();
        t.restart();
        ColumnStore b = ColumnStore::fromGrid(grid, &util::threadPool());
        best(pool, t.nsecsElapsed());
    }
    put("one_thread_ms", one / 1e6);
    put("pool_ms", pool / 1e6);
    put("workers", util::threadPool().workerCount());
}

QMap<QString, double> runPhase(const QString &phase, int rows)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(), {"store", "--rows", QString::number(rows), "--phase", phase});
    p.waitForFinished(-1);
    QMap<QString, double> out;
    for (const QByteArray &line : p.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> w = line.split(' ');
        if (w.size() == 2)
            out[QString::fromLatin1(w[0])] = w[1].toDouble();
    }
    return out;
}

int runStore(const QStringList &args)
{
    QCommandLineParser cl;
    const QCommandLineOption rowsOpt("rows", "Articoli del catalogo.", "N", "1000000");
    const QCommandLineOption phaseOpt("phase", "Una sola misura: store, own, shared, time.", "PHASE");
    cl.addOptions({rowsOpt, phaseOpt});
    const int rows = cl.parse(QStringList{"store"} + args) ? cl.value(rowsOpt).toInt() : 0;
    if (rows < 1) {
        std::fprintf(stderr, "uso: quindora-bench store [--rows N] (N >= 1)\n");
        return 1;
    }

    if (cl.isSet(phaseOpt)) {
        const Sample s(rows);
        const QString phase = cl.value(phaseOpt);
        if (phase == "store")
            phaseStore(s);
        else if (phase == "own" || phase == "shared")
            phaseStrings(s, phase == "shared");
        else if (phase == "time")
            phaseTime(s);
        else
            return 1;
        return 0;
    }

    const auto store = runPhase("store", rows);
    const auto own = runPhase("own", rows);
    const auto shared = runPhase("shared", rows);
    const auto time = runPhase("time", rows);
    std::printf("catalogue: %d articles + title row, 25 columns\n", rows);
    std::printf("resident MB   store %.1f (peak %.1f, held %.1f, after clear %.1f)\n", store["resident_mb"],
                store["peak_mb"], store["bytes_mb"], store["after_clear_mb"]);
    std::printf("resident MB   QString per cell %.1f (peak %.1f), sharing equal texts %.1f (peak %.1f)\n",
                own["resident_mb"], own["peak_mb"], shared["resident_mb"], shared["peak_mb"]);
    std::printf("store/own = %.3f\n", store["resident_mb"] / own["resident_mb"]);
    std::printf("store/shared = %.3f\n", store["resident_mb"] / shared["resident_mb"]);
    std::printf("store peak/shared peak = %.3f\n", store["peak_mb"] / shared["peak_mb"]);
    std::printf("build one thread/pool (%d workers + caller) = %.3f\n", int(time["workers"]),
                time["one_thread_ms"] / time["pool_ms"]);
    return 0;
}

const bool registered = bench::add(
    "store", "store [--rows N]   (il catalogo a colonne contro un QString per cella)", runStore);

} // namespace
