#pragma once
// Whether this machine has the users' locale: without it the C library quietly stays in
// "C" under LANG=it_IT.UTF-8, and a test run there proves nothing about an Italian desktop.
#include <clocale>
#include <locale.h>

namespace testfiles {

inline bool italianLocaleInstalled()
{
    const locale_t italian = newlocale(LC_ALL_MASK, "it_IT.UTF-8", locale_t(nullptr));
    if (!italian)
        return false;
    freelocale(italian);
    return true;
}

} // namespace testfiles
