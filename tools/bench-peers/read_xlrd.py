"""xlrd peer of quindora-bench: reads the first sheet cell by cell (Debian's xlrd 1.2
reads .xls and .xlsx). Prints "rows cols cells" (cells holding a value)."""
import sys

import xlrd

book = xlrd.open_workbook(sys.argv[1])
sheet = book.sheet_by_index(0)
cells = 0
for r in range(sheet.nrows):
    for v in sheet.row_values(r):
        if v != "":
            cells += 1
print(sheet.nrows, sheet.ncols, cells)
