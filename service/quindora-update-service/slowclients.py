#!/usr/bin/env python3
"""Measures the answer time of valid update requests, first alone and then beside
SLOW connections that each send a request one byte a second (opened again as soon
as the service cuts one, so that SLOW of them are always there).

    slowclients.py HOST PORT [SLOW] [SECONDS]

Prints both measurements and their ratio; exit status 1 when a valid request went
unanswered or, beside the slow connections, took longer than LIMIT_MS."""
import resource
import selectors
import socket
import statistics
import sys
import threading
import time

LIMIT_MS = 100
VALID = b"psw=Kx9_-~.&codusr=U01&codpc=1_001122AABBCC&tiposw=A&build=020000"
EXPECTED = b"4[VER]2.1.0[ENDVER]"


def request(host):
    return (b"GET /quindora/aggiornamenti?" + VALID + b" HTTP/1.1\r\nHost: " + host.encode() +
            b"\r\nConnection: close\r\n\r\n")


def valid_request(host, port):
    """Milliseconds from connecting to the whole answer; None when it did not come."""
    start = time.perf_counter()
    try:
        with socket.create_connection((host, port), timeout=15) as s:
            s.sendall(request(host))
            data = b""
            while True:
                chunk = s.recv(4096)
                if not chunk:
                    break
                data += chunk
    except OSError:
        return None
    if not data.endswith(b"\r\n\r\n" + EXPECTED):
        return None
    return (time.perf_counter() - start) * 1000


def measure(host, port, seconds):
    times, lost = [], 0
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        ms = valid_request(host, port)
        if ms is None:
            lost += 1
        else:
            times.append(ms)
        time.sleep(0.02)
    return times, lost


class SlowClients(threading.Thread):
    def __init__(self, host, port, count):
        super().__init__(daemon=True)
        self.host, self.port, self.count = host, port, count
        self.payload = request(host)
        self.stop = threading.Event()
        self.cut = 0
        self.fewest_open = count
        self.selector = selectors.DefaultSelector()
        self.sent = {}

    def open_one(self):
        s = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        s.setblocking(False)
        s.connect_ex((self.host, self.port))
        self.sent[s] = 0
        self.selector.register(s, selectors.EVENT_READ)

    def drop(self, s):
        self.selector.unregister(s)
        del self.sent[s]
        s.close()

    def run(self):
        for _ in range(self.count):
            self.open_one()
        next_byte = time.monotonic()
        while not self.stop.is_set():
            now = time.monotonic()
            if now >= next_byte:
                self.fewest_open = min(self.fewest_open, len(self.sent))
                for s, n in list(self.sent.items()):
                    if n + 1 < len(self.payload):
                        try:
                            self.sent[s] += s.send(self.payload[n:n + 1])
                        except (BlockingIOError, InterruptedError):
                            pass
                        except OSError:
                            self.drop(s)
                            self.open_one()
                next_byte += 1
            for key, _ in self.selector.select(timeout=max(0.0, min(0.2, next_byte - time.monotonic()))):
                try:
                    data = key.fileobj.recv(4096)
                except (BlockingIOError, InterruptedError):
                    continue
                except OSError:
                    data = b""
                if not data:
                    self.cut += 1
                    self.drop(key.fileobj)
                    self.open_one()
        for s in list(self.sent):
            self.drop(s)


def summary(label, times, lost):
    if not times:
        print(f"{label}: nessuna risposta, {lost} senza risposta")
        return None
    q = statistics.quantiles(times, n=100) if len(times) > 1 else times * 99
    print(f"{label}: {len(times)} risposte, mediana {statistics.median(times):.2f} ms, "
          f"99° percentile {q[98]:.2f} ms, massimo {max(times):.2f} ms, senza risposta {lost}")
    return statistics.median(times), q[98], max(times)


def main():
    host, port = sys.argv[1], int(sys.argv[2])
    slow = int(sys.argv[3]) if len(sys.argv) > 3 else 1000
    seconds = float(sys.argv[4]) if len(sys.argv) > 4 else 20
    soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
    resource.setrlimit(resource.RLIMIT_NOFILE, (hard, hard))

    alone = summary("da sole", *measure(host, port, min(seconds, 10)))
    clients = SlowClients(host, port, slow)
    clients.start()
    time.sleep(2.5)  # every slow connection is inside its request, and the first were cut already
    times, lost = measure(host, port, seconds)
    clients.stop.set()
    clients.join()
    beside = summary(f"accanto a {slow} connessioni lente", times, lost)
    print(f"connessioni lente: sempre almeno {clients.fewest_open} aperte, {clients.cut} chiuse dal servizio")
    if alone and beside:
        print(f"rapporto (accanto alle lente / da sole): mediana {beside[0] / alone[0]:.2f}, "
              f"99° percentile {beside[1] / alone[1]:.2f}, massimo {beside[2] / alone[2]:.2f}")
    if lost or not beside or beside[2] > LIMIT_MS:
        print(f"ERRORE: richieste valide senza risposta o oltre {LIMIT_MS} ms accanto alle connessioni lente")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
