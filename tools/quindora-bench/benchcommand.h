#pragma once
// Sub-commands of quindora-bench. Each bench_*.cpp registers itself with
//   static const bool registered = bench::add("name", "usage line", run);
#include <QStringList>
#include <functional>

namespace bench {
using Run = std::function<int(const QStringList &args)>;
bool add(const char *name, const char *usage, Run run);
} // namespace bench
