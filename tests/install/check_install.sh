#!/usr/bin/env bash
# check_install.sh BUILD-DIR: installs into a temporary prefix, as `cmake --install`
# does for a user, and uses what was installed from another folder: the programs, their
# manual pages, the sample found through the program folder, the desktop files under
# their validators, the systemd unit under systemd's own check.
set -euo pipefail
build="$(cd "$1" && pwd)"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
P="$tmp/usr"
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

cmake --install "$build" --prefix "$P" >/dev/null

while read -r path; do
  [ -e "$P/$path" ] || fail "not installed: $path"
done <<'LIST'
bin/quindora
bin/quindora-read
bin/quindora-query
bin/quindora-update-service
share/quindora/Example.xlsx
share/quindora/Config.xlsx
share/quindora/data/NoImg.jpg
share/quindora/Help/Quindora02.pdf
share/applications/it.morvane.quindora.desktop
share/metainfo/it.morvane.quindora.metainfo.xml
share/icons/hicolor/scalable/apps/quindora.svg
lib/systemd/system/quindora-update-service.service
etc/quindora-update-service.conf
LIST
# Only what a user runs: no build tool, benchmark or test program.
for exe in "$P"/bin/*; do
  case "$(basename "$exe")" in
    quindora|quindora-read|quindora-query|quindora-update-service) ;;
    *) fail "installed but not for users: bin/$(basename "$exe")" ;;
  esac
done

mkdir "$tmp/elsewhere" "$tmp/home"
cd "$tmp/elsewhere"
export XDG_CONFIG_HOME="$tmp/home" LANG=it_IT.UTF-8 LC_ALL=

# Every installed program: usage and version on standard output, a manual page made from
# them that man reads without a warning.
for exe in "$P"/bin/*; do
  name="$(basename "$exe")"
  "$exe" --help >help.txt 2>help.err || fail "$name --help: exit $?"
  head -n 1 help.txt | grep -q "^Uso: $name" || fail "$name --help: first line $(head -n 1 help.txt)"
  [ ! -s help.err ] || fail "$name --help wrote on standard error: $(cat help.err)"
  "$exe" --version | grep -qx "$name [0-9][0-9.]*" || fail "$name --version"
  page="$P/share/man/man1/$name.1"
  if [ -f "$page" ]; then
    LANG=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" >page.txt 2>page.err || fail "man $name: exit $?"
    [ ! -s page.err ] || fail "man $name: $(cat page.err)"
    grep -q "$name" page.txt || fail "man $name: the page does not name the program"
  else
    fail "no manual page for $name"
  fi
done

# The installed reader on the installed sample reads what the build tree's reads.
"$P/bin/quindora-read" "$P/share/quindora/Example.xlsx" >installed.txt || fail "installed quindora-read: exit $?"
"$build/bin/quindora-read" "$build/bin/Example.xlsx" >built.txt
[ -s installed.txt ] && cmp -s installed.txt built.txt || fail "installed quindora-read reads the sample otherwise"
"$P/bin/quindora-query" "$P/share/quindora/Example.xlsx" --rules "$P/share/quindora/Config.xlsx" --offered \
  >installed.txt || fail "installed quindora-query: exit $?"
"$build/bin/quindora-query" "$build/bin/Example.xlsx" --rules "$build/bin/Config.xlsx" --offered >built.txt
[ -s installed.txt ] && cmp -s installed.txt built.txt || fail "installed quindora-query searches the sample otherwise"

# The installed program, started from another folder by a user it has never seen, writes
# the default configuration and finds the sample in its program folder; the check needs
# no display.
if env -u QT_QPA_PLATFORM -u DISPLAY -u WAYLAND_DISPLAY "$P/bin/quindora" --verifica >verify.txt 2>verify.err; then
  grep -q '^Articoli totali: [1-9]' verify.txt || fail "quindora --verifica: $(cat verify.txt)"
  grep -q 'Lettura file: Example.xlsx' verify.txt || fail "quindora --verifica read no Example.xlsx: $(cat verify.txt)"
else
  fail "installed quindora does not find its sample: $(cat verify.txt verify.err)"
fi
[ -f "$tmp/home/Morvane/Quindora2/cfg64/Quindora.cfg" ] || fail "no default configuration written"

# Desktop entry and metainfo under their validators.
desktop-file-validate "$P/share/applications/it.morvane.quindora.desktop" >validate.txt 2>&1 \
  || fail "desktop-file-validate: $(cat validate.txt)"
[ ! -s validate.txt ] || fail "desktop-file-validate: $(cat validate.txt)"
appstreamcli validate --no-net "$P/share/metainfo/it.morvane.quindora.metainfo.xml" >validate.txt 2>&1 \
  || fail "appstreamcli validate: $(cat validate.txt)"

# Each PNG icon is the size its folder says; the screenshot the size the metainfo says.
# A PNG's width and height: the two big-endian numbers after its signature and chunk head.
png_size() {
  local b
  read -r -a b < <(od -An -tu1 -j16 -N8 "$1")
  echo "$(((b[0] << 24) | (b[1] << 16) | (b[2] << 8) | b[3]))x$(((b[4] << 24) | (b[5] << 16) | (b[6] << 8) | b[7]))"
}
icons=0
for png in "$P"/share/icons/hicolor/*/apps/quindora.png; do
  icons=$((icons + 1))
  size="$(basename "$(dirname "$(dirname "$png")")")"
  [ "$(png_size "$png")" = "$size" ] || fail "icon $size is $(png_size "$png")"
done
[ "$icons" -gt 0 ] || fail "no PNG icon"
shot="$build/desktop/screenshots/finestra.png"
said="$(sed -n 's/.*<image type="source" width="\([0-9]*\)" height="\([0-9]*\)".*/\1x\2/p' "$P/share/metainfo/it.morvane.quindora.metainfo.xml")"
[ -f "$shot" ] && [ "$(png_size "$shot")" = "$said" ] || fail "screenshot is not the $said the metainfo says"

# The unit: systemd's own check (the program it starts must exist), and the settings
# that keep the service confined.
unit="$P/lib/systemd/system/quindora-update-service.service"
MANPATH="$P/share/man" systemd-analyze verify "$unit" >verify-unit.txt 2>&1 || fail "systemd-analyze verify: $(cat verify-unit.txt)"
[ ! -s verify-unit.txt ] || fail "systemd-analyze verify: $(cat verify-unit.txt)"
while read -r line; do
  grep -qxF "$line" "$unit" || fail "unit lacks: $line"
done <<LIST
ExecStart=$P/bin/quindora-update-service --config $P/etc/quindora-update-service.conf
ExecReload=/bin/kill -HUP \$MAINPID
DynamicUser=yes
ProtectHome=yes
ProtectSystem=strict
NoNewPrivileges=yes
Restart=on-failure
StandardOutput=journal
StandardError=journal
LIST
# The installed configuration is one the installed service starts with.
"$P/bin/quindora-update-service" --config "$P/etc/quindora-update-service.conf" --listen 127.0.0.1:0 \
  >service.out 2>service.err &
service=$!
for _ in $(seq 50); do
  grep -q "in ascolto su" service.err && break
  sleep 0.1
done
grep -q "in ascolto su http://127.0.0.1:" service.err || fail "installed service: $(cat service.err)"
# As installed it offers no version to anyone: "2", no update, until an administrator
# writes one into the file.
endpoint="$(sed -n 's|.*in ascolto su http://\(127\.0\.0\.1:[0-9]*\)\(/[^ ]*\).*|\1 \2|p' service.err)"
read -r hostport path <<<"$endpoint"
if exec 3<>"/dev/tcp/${hostport%:*}/${hostport#*:}"; then
  printf 'GET %s?psw=P1&codusr=U1&codpc=-&tiposw=A&build=020000 HTTP/1.1\r\nHost: %s\r\nConnection: close\r\n\r\n' \
    "$path" "$hostport" >&3
  answer="$(timeout 5 cat <&3 | tail -n 1)"
  exec 3<&-
  [ "$answer" = "2" ] || fail "the installed configuration offers something: answer [$answer]"
else
  fail "installed service: no connection to $hostport"
fi
kill "$service" 2>/dev/null || true
wait "$service" 2>/dev/null || true

[ "$failures" -eq 0 ] || exit 1
echo "installed into $P: every check passed"
