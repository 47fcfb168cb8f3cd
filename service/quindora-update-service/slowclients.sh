#!/usr/bin/env bash
# Slow clients beside valid requests, on 127.0.0.1 (not part of ./test: it takes
# about half a minute): the answer time of valid requests alone, then beside 1,000
# connections that each send their request one byte a second, with the service's
# memory, threads and open files under that load.
#
#   service/quindora-update-service/slowclients.sh [SLOW] [SECONDS]
#
# SERVICE_BIN measures another build of the service instead of build/bin's.
set -euo pipefail
source "$(dirname "$0")/../../scripts/common.sh"
install_packages python3
SLOW=${1:-1000}
SECONDS_UNDER_LOAD=${2:-20}
HERE="$ROOT/service/quindora-update-service"
BIN=${SERVICE_BIN:-"$ROOT/build/bin/quindora-update-service"}
[ -x "$BIN" ] || build_release

WORK=$(mktemp -d)
cleanup() {
  [ -n "${PID:-}" ] && kill "$PID" 2>/dev/null && wait "$PID" 2>/dev/null || true
  [ -n "${WATCH:-}" ] && kill "$WATCH" 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

"$BIN" --config "$HERE/example.conf" --listen 127.0.0.1:0 >"$WORK/requests.log" 2>"$WORK/service.err" &
PID=$!
for _ in $(seq 50); do grep -q 'in ascolto' "$WORK/service.err" && break; sleep 0.1; done
PORT=$(grep -o '127\.0\.0\.1:[0-9]*' "$WORK/service.err" | head -1 | cut -d: -f2)
[ -n "$PORT" ] || { cat "$WORK/service.err"; exit 1; }

report() {
  printf '%-34s RSS %6s KiB  thread %3s  fd %5s\n' "$1" "$(awk '/VmRSS/ {print $2}' "/proc/$PID/status")" \
    "$(awk '/Threads/ {print $2}' "/proc/$PID/status")" "$(ls "/proc/$PID/fd" | wc -l)"
}
report "avvio"
# The service's state halfway through the load.
( sleep $((SECONDS_UNDER_LOAD / 2 + 12)); report "durante il carico" ) &
WATCH=$!
STATUS=0
python3 "$HERE/slowclients.py" 127.0.0.1 "$PORT" "$SLOW" "$SECONDS_UNDER_LOAD" || STATUS=1
wait "$WATCH" 2>/dev/null || true
report "dopo il carico"
kill -0 "$PID" || { echo "ERRORE: il servizio non è più attivo"; exit 1; }
echo "righe di registro: $(wc -l <"$WORK/requests.log"), di cui per richieste non completate in tempo: $(grep -c ' 408 ' "$WORK/requests.log" || true)"
exit "$STATUS"
