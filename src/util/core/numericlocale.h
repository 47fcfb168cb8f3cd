#pragma once
// The toolkit sets the whole C library locale from the environment when the
// application object is made. libxlsxwriter (and printf, strtod) then write and read
// numbers the user's way: "2,5" under an Italian desktop, which every spreadsheet
// reads as damaged. Numbers in files are the C library's business and stay "C"; the
// user's locale reaches the texts through QLocale only, and the C library keeps its
// other categories (character set, messages) from the environment.
namespace util {

// Call once, right after the application object exists, from every program's main.
void keepCNumbers();

} // namespace util
