// quindora-bench COMMAND [ARGS]: measures Quindora against established tools,
// side by side in one run.
#include "benchcommand.h"
#include "util/core/numericlocale.h"

#include <QApplication>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>

namespace bench {
namespace {
// A command's usage line (printed when no known command is given), its entry point, and whether it
// needs a QApplication.
struct Entry {
    std::string usage;
    Run run;
    bool windows = false;
};
// A function-local static is built on first call, so commands that register from other files'
// namespace-scope initializers find the map ready whatever the initialization order.
std::map<std::string, Entry> &registry()
{
    static std::map<std::string, Entry> r;
    return r;
}
} // namespace

bool add(const char *name, const char *usage, Run run, bool windows)
{
    // A second registration under the same name replaces the first; the result is always true so
    // it can initialise a namespace-scope bool.
    registry()[name] = Entry{usage, std::move(run), windows};
    return true;
}
} // namespace bench

int main(int argc, char **argv)
{
    const auto &r = bench::registry();
    // The command is looked up in raw argv before any application exists, because the kind of
    // application must be chosen before one is constructed.
    const auto named = argc > 1 ? r.find(argv[1]) : r.end();
    std::unique_ptr<QCoreApplication> app;
    if (named != r.end() && named->second.windows) {
        // An explicitly set platform is kept; only an unset or empty one becomes offscreen.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    util::keepCNumbers();
    QStringList args = app->arguments().mid(1);
    if (args.isEmpty() || !r.count(args.first().toStdString())) {
        std::fprintf(stderr, "uso: quindora-bench COMANDO [ARGOMENTI]\n");
        for (const auto &[name, e] : r)
            std::fprintf(stderr, "  %s\n", e.usage.c_str());
        return 2;
    }
    const std::string name = args.takeFirst().toStdString();
    // at() cannot throw here: the name was checked with count() above.
    return r.at(name).run(args);
}
