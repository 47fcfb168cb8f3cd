#!/usr/bin/env bash
# make-xls.sh MAKE_SAMPLE ROWS OUT.xls: a large .xls catalogue for `quindora-bench read`.
# The rows come from quindora-make-sample (.xlsx); LibreOffice turns them into BIFF8
# as Excel lays it out (shared strings across CONTINUE records, rich runs). Without
# LibreOffice, python3-xlwt writes the same cells (numbers and plain texts).
set -euo pipefail
maker="$1"; rows="$2"; out="$3"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
"$maker" --rows "$rows" --out "$tmp/catalogo.xlsx" 2>/dev/null
if command -v soffice >/dev/null; then
  soffice --headless --norestore "-env:UserInstallation=file://$tmp/profile" \
    --convert-to xls --outdir "$tmp" "$tmp/catalogo.xlsx" >/dev/null
else
  /usr/bin/python3 "$(dirname "$0")/xlsx_to_xls.py" "$tmp/catalogo.xlsx" "$tmp/catalogo.xls"
fi
mv "$tmp/catalogo.xls" "$out"
