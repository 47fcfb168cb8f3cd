# Shared by ./run and ./test: install what is missing, then build into build/.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
PACKAGES=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-base-private-dev qt6-translations-l10n libgl-dev
  libzip-dev libgsf-1-dev libxlsxwriter-dev libpugixml-dev libboost-dev libfreexl-dev
  zlib1g-dev libqpdf-dev poppler-utils libicu-dev
  # the users' locale, it_IT.UTF-8, which the tests run under (see ensure_locale)
  locales
  # a bare X server with no window manager, for the kiosk's full-screen test
  xvfb
  fonts-dejavu-core fonts-wine
  # the icon's sizes; the packages (dpkg-shlibdeps) and the checks of what they install
  qt6-svg-dev dpkg-dev file desktop-file-utils appstream systemd man-db
)

# install_packages [--no-recommends] [PACKAGE...]: the packages above and any further ones,
# each only when it is missing. --no-recommends applies to the further packages only, so
# that a large one (LibreOffice) comes without its suggestions while the build's own keep
# theirs (Qt's platform plugins come as a recommendation).
install_packages() {
  local recommends=()
  if [ "${1:-}" = --no-recommends ]; then
    recommends=(--no-install-recommends)
    shift
  fi
  local missing=() further=()
  for p in "${PACKAGES[@]}"; do is_installed "$p" || missing+=("$p"); done
  for p in "$@"; do is_installed "$p" || further+=("$p"); done
  [ ${#missing[@]} -eq 0 ] && [ ${#further[@]} -eq 0 ] && return 0
  local all=("${missing[@]}" "${further[@]}")
  echo "Installo i pacchetti mancanti: ${all[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  [ ${#missing[@]} -eq 0 ] || DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
  [ ${#further[@]} -eq 0 ] || DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${recommends[@]}" "${further[@]}"
}

# ensure_locale NAME (it_IT.UTF-8): generates the locale when the system lacks it. Without
# it the C library quietly stays in "C" where the environment asks for it.
ensure_locale() {
  local name="$1" charset="${1#*.}"
  # locale -a spells the character set its own way: it_IT.utf8
  local listed="${name%%.*}.$(printf '%s' "$charset" | tr -d '-' | tr '[:upper:]' '[:lower:]')"
  locale -a 2>/dev/null | grep -qxF "$listed" && return 0
  echo "Genero la localizzazione $name"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  if grep -qE "^#? *$name $charset\$" /etc/locale.gen 2>/dev/null; then
    $sudo sed -i -E "s/^# *($name $charset)\$/\1/" /etc/locale.gen
  else
    echo "$name $charset" | $sudo tee -a /etc/locale.gen >/dev/null
  fi
  $sudo locale-gen
}

is_installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"
}

# Further arguments go to CMake; ./test passes -DQUINDORA_WERROR=ON, everyone else builds
# without it, so that a newer compiler's new warning never stops the program from starting.
build_release() {
  cmake -S "$ROOT" -B "$ROOT/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUINDORA_WERROR=OFF "$@" >/dev/null
  cmake --build "$ROOT/build" --parallel "$(nproc)"
}
