#!/usr/bin/env bash
# Installs the established readers that `quindora-bench read` measures us against:
# openpyxl, xlrd and xlwt (Debian's python3 packages), FreeXL (C, .xls), SQLite (the
# peer of `quindora-bench refresh`), LibreOffice's headless converter, unzip, and SheetJS
# (npm package "xlsx", into tools/bench-peers/js).
# Not part of ./test: the benchmark is run by hand (docs/benchmarks.md).
# BENCH_NO_LIBREOFFICE=1 skips the LibreOffice install (several hundred MB).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
PEERS=(python3-openpyxl python3-xlrd python3-xlwt libfreexl-dev libsqlite3-dev unzip time nodejs npm)
[ "${BENCH_NO_LIBREOFFICE:-0}" = 1 ] || PEERS+=(libreoffice-calc-nogui)

missing=()
for p in "${PEERS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# nodejs may come from elsewhere than Debian; node and npm on the PATH are enough.
if command -v node >/dev/null && command -v npm >/dev/null; then
  missing=("${missing[@]/nodejs/}"); missing=("${missing[@]/npm/}")
fi
missing=($(printf '%s\n' "${missing[@]}" | grep -v '^$' || true))
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installo i pacchetti mancanti: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# SheetJS, pinned by tools/bench-peers/js/package.json.
( cd "$ROOT/tools/bench-peers/js" && npm install --no-audit --no-fund --silent )
echo "Lettori di confronto pronti."
