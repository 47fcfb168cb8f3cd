#pragma once
// Sub-commands of quindora-bench. Each bench_*.cpp registers itself with
//   static const bool registered = bench::add("name", "usage line", run);
// A command that drives windows registers with `windows` set: it then runs under a
// QApplication on the offscreen platform (unless QT_QPA_PLATFORM names another).
#include <QStringList>
#include <functional>

namespace bench {
using Run = std::function<int(const QStringList &args)>;
bool add(const char *name, const char *usage, Run run, bool windows = false);
} // namespace bench
