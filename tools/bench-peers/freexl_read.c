/* freexl-read FILE: reads the first sheet of an .xls with FreeXL, cell by cell, as a
 * peer of quindora-bench. Prints "rows cols cells" (cells holding a value). */
#include <freexl.h>
#include <stdio.h>

int main(int argc, char **argv)
{
    const void *h = NULL;
    unsigned int rows = 0;
    unsigned short cols = 0;
    unsigned long cells = 0;
    if (argc != 2) {
        fprintf(stderr, "uso: freexl-read FILE\n");
        return 2;
    }
    if (freexl_open(argv[1], &h) != FREEXL_OK || freexl_select_active_worksheet(h, 0) != FREEXL_OK
        || freexl_worksheet_dimensions(h, &rows, &cols) != FREEXL_OK) {
        fprintf(stderr, "freexl: impossibile leggere %s\n", argv[1]);
        return 1;
    }
    for (unsigned int r = 0; r < rows; ++r) {
        for (unsigned short c = 0; c < cols; ++c) {
            FreeXL_CellValue v;
            if (freexl_get_cell_value(h, r, c, &v) == FREEXL_OK && v.type != FREEXL_CELL_NULL)
                ++cells;
        }
    }
    freexl_close(h);
    printf("%u %u %lu\n", rows, (unsigned)cols, cells);
    return 0;
}
