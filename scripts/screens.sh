#!/usr/bin/env bash
# Pictures of the gallery, the product sheet, the comparison and the photo viewer, on a
# made-up catalogue and on pictures that are damaged, missing or very large, for a person
# to look at after a change to those windows: scripts/screens.sh [FOLDER] (build/screens
# by default). No display is needed; the desktop is the one the window tests use.
source "$(dirname "$0")/common.sh"
OUT="$(realpath -m "${1:-$ROOT/build/screens}")"
install_packages
build_release
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
QT_QPA_PLATFORM="offscreen:configfile=$ROOT/tests/support/desktop_screen.json" XDG_CONFIG_HOME="$home" \
  LANG=it_IT.UTF-8 LC_ALL= QUINDORA_SHOT_DIR="$OUT" "$ROOT/build/tests/quindora-screens"
echo "Immagini in $OUT"
