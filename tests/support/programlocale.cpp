// Linked into every test: once the application object exists, the process's locale is
// set up as every program's main sets it, so that a test run under an Italian desktop's
// environment writes and reads files as the program does there.
#include "util/core/numericlocale.h"

#include <QCoreApplication>

namespace {
void asEveryMainDoes()
{
    util::keepCNumbers();
}
} // namespace

Q_COREAPP_STARTUP_FUNCTION(asEveryMainDoes)
