// quindora-bench COMMAND [ARGS]: measures Quindora against established tools,
// side by side in one run.
#include "benchcommand.h"

#include "util/core/largepages.h"

#include <QCoreApplication>
#include <cstdio>
#include <map>
#include <string>

namespace bench {
namespace {
struct Entry {
    std::string usage;
    Run run;
};
std::map<std::string, Entry> &registry()
{
    static std::map<std::string, Entry> r;
    return r;
}
} // namespace

bool add(const char *name, const char *usage, Run run)
{
    registry()[name] = Entry{usage, std::move(run)};
    return true;
}
} // namespace bench

int main(int argc, char **argv)
{
    util::preferLargePages(argv);
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const auto &r = bench::registry();
    if (args.isEmpty() || !r.count(args.first().toStdString())) {
        std::fprintf(stderr, "uso: quindora-bench COMANDO [ARGOMENTI]\n");
        for (const auto &[name, e] : r)
            std::fprintf(stderr, "  %s\n", e.usage.c_str());
        return 2;
    }
    const std::string name = args.takeFirst().toStdString();
    return r.at(name).run(args);
}
