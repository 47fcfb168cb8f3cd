#!/usr/bin/env bash
# Builds the two Debian packages, quindora and quindora-update-service, into
# build/packages/ (or FOLDER), with the window's screenshot that the metainfo names,
# for publishing at its address.
#   scripts/package.sh [FOLDER]
source "$(dirname "$0")/common.sh"
install_packages
build_release
out="${1:-$ROOT/build/packages}"
mkdir -p "$out"
cpack --config "$ROOT/build/CPackConfig.cmake" -B "$out" >/dev/null
rm -rf "$out/_CPack_Packages"
cp "$ROOT/build/desktop/screenshots/finestra.png" "$out/"
ls "$out"/*.deb
