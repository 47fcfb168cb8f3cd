#!/usr/bin/env bash
# Reliability check of the update service on 127.0.0.1 (not part of ./test: it
# takes about a minute): wrk at 100 connections for 30 s, with the resident memory
# sampled before and after; then 10,000 malformed requests, each of which must be
# answered, and the service must still be up and answering.
#
#   service/quindora-update-service/loadtest.sh [DURATION] [CONNECTIONS] [MALFORMED]
set -euo pipefail
source "$(dirname "$0")/../../scripts/common.sh"
install_packages wrk python3
DURATION=${1:-30s}
CONNECTIONS=${2:-100}
MALFORMED=${3:-10000}
HERE="$ROOT/service/quindora-update-service"
BIN="$ROOT/build/bin/quindora-update-service"
[ -x "$BIN" ] || build_release

WORK=$(mktemp -d)
cleanup() {
  [ -n "${PID:-}" ] && kill "$PID" 2>/dev/null && wait "$PID" 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

"$BIN" --config "$HERE/example.conf" --listen 127.0.0.1:0 >"$WORK/requests.log" 2>"$WORK/service.err" &
PID=$!
for _ in $(seq 50); do grep -q 'in ascolto' "$WORK/service.err" && break; sleep 0.1; done
PORT=$(grep -o '127\.0\.0\.1:[0-9]*' "$WORK/service.err" | head -1 | cut -d: -f2)
[ -n "$PORT" ] || { cat "$WORK/service.err"; exit 1; }
URL="http://127.0.0.1:$PORT/quindora/aggiornamenti"
VALID="psw=Kx9_-~.&codusr=U01&codpc=1_001122AABBCC&tiposw=A&build=020000"

rss() { awk '/VmRSS/ {print $2}' "/proc/$PID/status"; }
threads() { awk '/Threads/ {print $2}' "/proc/$PID/status"; }
fds() { ls "/proc/$PID/fd" | wc -l; }
report() { printf '%-28s RSS %6s KiB  thread %3s  fd %4s\n' "$1" "$(rss)" "$(threads)" "$(fds)"; }

report "avvio"
wrk -t2 -c"$CONNECTIONS" -d5s "$URL?$VALID" >/dev/null
report "dopo 5 s di riscaldamento"
wrk -t4 -c"$CONNECTIONS" -d"$DURATION" --latency "$URL?$VALID" | tee "$WORK/wrk.txt"
report "dopo wrk $DURATION"
if grep -q 'Socket errors\|Non-2xx' "$WORK/wrk.txt"; then echo "ERRORE: wrk ha visto errori"; STATUS=1; fi

python3 "$HERE/malformed.py" 127.0.0.1 "$PORT" "$MALFORMED" || STATUS=1
report "dopo $MALFORMED malformate"

kill -0 "$PID" || { echo "ERRORE: il servizio non è più attivo"; exit 1; }
ANSWER=$(python3 -c "import urllib.request,sys; print(urllib.request.urlopen(sys.argv[1]).read().decode())" "$URL?$VALID")
echo "richiesta valida dopo la prova: $ANSWER"
[ "$ANSWER" = "4[VER]2.1.0[ENDVER]" ] || STATUS=1
echo "righe di registro: $(wc -l <"$WORK/requests.log"); password nel registro: $(grep -c 'Kx9_' "$WORK/requests.log" || true)"
exit "${STATUS:-0}"
