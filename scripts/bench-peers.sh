#!/usr/bin/env bash
# Installs the established readers that `quindora-bench read` measures us against:
# openpyxl, xlrd and xlwt (Debian's python3 packages), FreeXL (C, .xls), SQLite (the
# peer of `quindora-bench refresh`), LibreOffice's headless converter, unzip, and SheetJS
# (npm package "xlsx", into tools/bench-peers/js).
# Not part of ./test: the benchmark is run by hand (docs/benchmarks.md).
# BENCH_NO_LIBREOFFICE=1 skips the LibreOffice install (several hundred MB).
source "$(dirname "$0")/common.sh"
PEERS=(python3-openpyxl python3-xlrd python3-xlwt libfreexl-dev libsqlite3-dev unzip time)
[ "${BENCH_NO_LIBREOFFICE:-0}" = 1 ] || PEERS+=(libreoffice-calc-nogui)
# nodejs may come from elsewhere than Debian; node and npm on the PATH are enough.
command -v node >/dev/null && command -v npm >/dev/null || PEERS+=(nodejs npm)
install_packages --no-recommends "${PEERS[@]}"

# SheetJS, pinned by tools/bench-peers/js/package.json.
( cd "$ROOT/tools/bench-peers/js" && npm install --no-audit --no-fund --silent )
echo "Lettori di confronto pronti."
