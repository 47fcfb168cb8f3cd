#pragma once
// For a test executable that reads damaged .xls files: libgsf (1.14.50) loses a few
// dozen bytes when a damaged directory makes it give up (damaged_directory_entry.xls);
// the sanitizer build must not count that against us.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libgsf-1.so\nleak:libglib-2.0.so\n";
}
