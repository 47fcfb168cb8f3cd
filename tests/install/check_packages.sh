#!/usr/bin/env bash
# check_packages.sh BUILD-DIR: builds the two Debian packages as scripts/package.sh does
# and reads them back with dpkg-deb: what each holds, what it depends on (from the
# shared-library scan), the service's configuration file and unit as a system gets them.
set -euo pipefail
build="$(cd "$1" && pwd)"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

cpack --config "$build/CPackConfig.cmake" -B "$tmp" >"$tmp/cpack.log" 2>&1 || { cat "$tmp/cpack.log" >&2; exit 1; }
version="$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")"
arch="$(dpkg --print-architecture)"

# package  kind  expectation
#   has      a path the package holds           lacks     a path it must not hold
#   depends  a package its Depends name          nodepend  one it must not depend on
#   field    Field: value of its control file
for deb in "$tmp"/*.deb; do
  dpkg-deb --contents "$deb" | awk '{print $6}' >"${deb%.deb}.contents"
  dpkg-deb --info "$deb" >"${deb%.deb}.info"
  dpkg-deb --field "$deb" Depends | tr ',' '\n' | sed 's/^ *//' >"${deb%.deb}.depends"
done
while read -r package kind what; do
  [ -n "$package" ] || continue
  deb="$tmp/${package}_${version}_${arch}"
  if [ ! -f "$deb.deb" ]; then
    fail "no package $package"
    continue
  fi
  case "$kind" in
    has) grep -qxF "$what" "$deb.contents" || fail "$package lacks $what" ;;
    lacks) ! grep -qF "$what" "$deb.contents" || fail "$package holds $what" ;;
    depends) grep -q "^$what\( \|$\)" "$deb.depends" || fail "$package does not depend on $what: $(cat "$deb.depends")" ;;
    nodepend) ! grep -q "$what" "$deb.depends" || fail "$package depends on $what" ;;
    field) grep -qxF " $what" "$deb.info" || fail "$package: no \"$what\" in $(cat "$deb.info")" ;;
  esac
done <<'TABLE'
quindora                 has      ./usr/bin/quindora
quindora                 has      ./usr/bin/quindora-read
quindora                 has      ./usr/bin/quindora-query
quindora                 has      ./usr/share/quindora/Example.xlsx
quindora                 has      ./usr/share/quindora/Config.xlsx
quindora                 has      ./usr/share/quindora/data/NoImg.jpg
quindora                 has      ./usr/share/quindora/Help/Quindora02.pdf
quindora                 has      ./usr/share/applications/it.morvane.quindora.desktop
quindora                 has      ./usr/share/metainfo/it.morvane.quindora.metainfo.xml
quindora                 has      ./usr/share/icons/hicolor/scalable/apps/quindora.svg
quindora                 has      ./usr/share/icons/hicolor/48x48/apps/quindora.png
quindora                 has      ./usr/share/man/man1/quindora.1
quindora                 has      ./usr/share/man/man1/quindora-read.1
quindora                 has      ./usr/share/man/man1/quindora-query.1
quindora                 lacks    quindora-update-service
quindora                 lacks    ./etc/
quindora                 lacks    quindora-bench
quindora                 depends  libqt6widgets6
quindora                 depends  libzip4
quindora                 depends  libc6
quindora                 depends  qt6-translations-l10n
quindora                 field    Package: quindora
quindora                 field    Section: misc
quindora-update-service  has      ./usr/bin/quindora-update-service
quindora-update-service  has      ./usr/lib/systemd/system/quindora-update-service.service
quindora-update-service  has      ./etc/quindora-update-service.conf
quindora-update-service  has      ./usr/share/man/man1/quindora-update-service.1
quindora-update-service  has      ./usr/share/doc/quindora-update-service/README.md
quindora-update-service  lacks    ./usr/bin/quindora-read
quindora-update-service  lacks    ./usr/share/quindora/
quindora-update-service  depends  libstdc++6
quindora-update-service  depends  libc6
quindora-update-service  nodepend libqt6
quindora-update-service  field    Package: quindora-update-service
quindora-update-service  field    Section: net
TABLE

# The service as a system gets it: the configuration a conffile, the unit naming the
# installed program and /etc, maintainer scripts that a shell reads.
service="$tmp/quindora-update-service_${version}_${arch}.deb"
mkdir "$tmp/control" "$tmp/root"
dpkg-deb --control "$service" "$tmp/control"
dpkg-deb --extract "$service" "$tmp/root"
grep -qx /etc/quindora-update-service.conf "$tmp/control/conffiles" || fail "the configuration is no conffile"
for script in postinst prerm postrm; do
  [ -x "$tmp/control/$script" ] && sh -n "$tmp/control/$script" || fail "maintainer script $script"
done
grep -qx "ExecStart=/usr/bin/quindora-update-service --config /etc/quindora-update-service.conf" \
  "$tmp/root/usr/lib/systemd/system/quindora-update-service.service" || fail "the packaged unit starts something else"
cmp -s "$tmp/root/etc/quindora-update-service.conf" \
  "$(dirname "$0")/../../service/quindora-update-service/quindora-update-service.conf" \
  || fail "the packaged configuration is not the one made to ship"

[ "$failures" -eq 0 ] || exit 1
echo "packages checked: $(cd "$tmp" && ls ./*.deb | tr '\n' ' ')"
