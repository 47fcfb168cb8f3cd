/*
 * Sets only the C library's numeric category back to "C".
 */
#include "util/core/numericlocale.h"

#include <clocale>

namespace util {

void keepCNumbers()
{
    std::setlocale(LC_NUMERIC, "C");
}

} // namespace util
