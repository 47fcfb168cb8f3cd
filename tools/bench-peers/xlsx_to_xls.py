"""xlsx_to_xls.py IN.xlsx OUT.xls: copies the active sheet's values into a BIFF8 .xls
with xlwt (texts lose their formatting runs). Used by make-xls.sh without LibreOffice."""
import sys

import openpyxl
import xlwt

src = openpyxl.load_workbook(sys.argv[1], read_only=True).active
book = xlwt.Workbook(encoding="utf-8")
sheet = book.add_sheet("Catalogo")
for r, row in enumerate(src.iter_rows(values_only=True)):
    for c, v in enumerate(row):
        if v is not None:
            sheet.write(r, c, v)
book.save(sys.argv[2])
