/* freexl_read FILE: reads every cell of every worksheet of a .xls with FreeXL (Debian's
 * libfreexl), the C reader that quindora-bench compares the .xls reader against.
 * Prints the number of non-empty cells read and the seconds taken, on one line. */
#include <freexl.h>
#include <stdio.h>
#include <time.h>

static double now(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (double)ts.tv_sec + (double)ts.tv_nsec / 1e9;
}

int main(int argc, char **argv)
{
    if (argc != 2) {
        fprintf(stderr, "uso: freexl_read FILE\n");
        return 2;
    }
    const double start = now();
    const void *handle = NULL;
    if (freexl_open(argv[1], &handle) != FREEXL_OK) {
        fprintf(stderr, "freexl_open non riuscito: %s\n", argv[1]);
        return 1;
    }
    unsigned int sheets = 0;
    freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &sheets);
    unsigned long cells = 0;
    double checksum = 0;
    for (unsigned int s = 0; s < sheets; ++s) {
        unsigned int rows = 0;
        unsigned short cols = 0;
        if (freexl_select_active_worksheet(handle, (unsigned short)s) != FREEXL_OK
            || freexl_worksheet_dimensions(handle, &rows, &cols) != FREEXL_OK)
            continue;
        for (unsigned int r = 0; r < rows; ++r)
            for (unsigned short c = 0; c < cols; ++c) {
                FreeXL_CellValue v;
                if (freexl_get_cell_value(handle, r, c, &v) != FREEXL_OK || v.type == FREEXL_CELL_NULL)
                    continue;
                ++cells;
                if (v.type == FREEXL_CELL_INT)
                    checksum += v.value.int_value;
                else if (v.type == FREEXL_CELL_DOUBLE)
                    checksum += v.value.double_value;
                else if (v.value.text_value)
                    checksum += v.value.text_value[0];
            }
    }
    freexl_close(handle);
    printf("%lu celle %.3f s (somma %.1f)\n", cells, now() - start, checksum);
    return 0;
}
