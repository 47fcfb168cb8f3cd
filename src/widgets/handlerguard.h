#pragma once
// Runs a command's work and turns an error that escapes it (a picture that cannot
// be read) into the general error box; the program goes on.
#include "widgets/messagebox_errors.h"

#include <exception>

template <typename F>
void guarded(F &&work)
{
    try {
        work();
    } catch (const std::exception &e) {
        reportEscapingError(e);
    }
}
