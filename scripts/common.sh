# Shared by ./run and ./test: install what is missing, then build into build/.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
PACKAGES=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-base-private-dev qt6-translations-l10n libgl-dev
  libzip-dev libgsf-1-dev libxlsxwriter-dev libpugixml-dev libboost-dev libfreexl-dev
  zlib1g-dev libqpdf-dev poppler-utils libicu-dev
  fonts-dejavu-core fonts-wine
)

install_packages() {
  local missing=()
  for p in "${PACKAGES[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installo i pacchetti mancanti: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
}

# Further arguments go to CMake; ./test passes -DQUINDORA_WERROR=ON, everyone else builds
# without it, so that a newer compiler's new warning never stops the program from starting.
build_release() {
  cmake -S "$ROOT" -B "$ROOT/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUINDORA_WERROR=OFF "$@" >/dev/null
  cmake --build "$ROOT/build" --parallel "$(nproc)"
}
