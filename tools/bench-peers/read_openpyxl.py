"""openpyxl peer of quindora-bench: reads the active sheet into a list of rows of values.
Prints "rows cols cells" (cells holding a value)."""
import sys

import openpyxl

wb = openpyxl.load_workbook(sys.argv[1], read_only=True)
ws = wb.active
grid = [row for row in ws.iter_rows(values_only=True)]
cols = max((len(r) for r in grid), default=0)
cells = sum(1 for r in grid for v in r if v is not None)
print(len(grid), cols, cells)
