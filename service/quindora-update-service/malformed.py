#!/usr/bin/env python3
"""Sends N malformed update requests to the service, each on a connection of its
own, and checks that every one is answered with an HTTP status line.

    malformed.py HOST PORT [N] [SEED]

Prints the counts by status; exit status 1 when a request got no answer."""
import random
import socket
import sys
from collections import Counter

VALID = b"psw=Kx9_-~.&codusr=U01&codpc=1_001122AABBCC&tiposw=A&build=020000"
PATH = b"/quindora/aggiornamenti"


def junk(rng, n, any_byte=False):
    if any_byte:
        return bytes(rng.randrange(256) for _ in range(n)).replace(b"\r", b"r").replace(b"\n", b"n").replace(b" ", b"_")
    return bytes(rng.randrange(33, 127) for _ in range(n))


def target(rng, i):
    kind = i % 8
    if kind == 0:  # random keys
        return PATH + b"?" + b"&".join(junk(rng, rng.randrange(1, 10)).replace(b"&", b"k").replace(b"#", b"h") + b"=" +
                                       junk(rng, rng.randrange(0, 10)).replace(b"&", b"v").replace(b"#", b"h")
                                       for _ in range(rng.randrange(1, 8)))
    if kind == 1:  # huge values (the service answers 414 above 8 KiB)
        return PATH + b"?" + VALID.replace(b"U01", b"v" * rng.randrange(100, 40000))
    if kind == 2:  # bytes that are not UTF-8
        return PATH + b"?" + VALID.replace(b"U01", b"\xff\xfe\xc3" + junk(rng, 6, True))
    if kind == 3:  # missing values
        return PATH + b"?" + b"psw=&codusr&codpc=&tiposw&build="
    if kind == 4:  # repeated keys
        return PATH + b"?" + VALID + b"&" + VALID
    if kind == 5:  # broken escapes and control bytes
        return PATH + b"?" + VALID.replace(b"U01", b"%00%0D%0A%G") + b"%"
    if kind == 6:  # no query, other paths
        return rng.choice([PATH, PATH + b"?", b"/", b"/quindora", b"/" + junk(rng, 50)])
    return junk(rng, rng.randrange(1, 300))  # no request line at all


def exchange(host, port, request):
    with socket.create_connection((host, port), timeout=10) as s:
        try:
            s.sendall(request)
        except (BrokenPipeError, ConnectionResetError):
            pass
        data = b""
        try:
            while True:
                chunk = s.recv(65536)
                if not chunk:
                    break
                data += chunk
        except (ConnectionResetError, socket.timeout):
            pass
        return data


def main():
    host, port = sys.argv[1], int(sys.argv[2])
    n = int(sys.argv[3]) if len(sys.argv) > 3 else 10000
    rng = random.Random(int(sys.argv[4]) if len(sys.argv) > 4 else 20221507)
    statuses = Counter()
    unanswered = 0
    for i in range(n):
        request = b"GET " + target(rng, i) + b" HTTP/1.1\r\nHost: " + host.encode() + b"\r\nConnection: close\r\n\r\n"
        answer = exchange(host, port, request)
        if not answer.startswith(b"HTTP/1.1 "):
            unanswered += 1
            continue
        status = answer.split(b" ", 2)[1].decode()
        body = answer.split(b"\r\n\r\n", 1)[1] if b"\r\n\r\n" in answer else b""
        statuses[status + " " + body[:20].decode("latin-1")] += 1
    for key, count in sorted(statuses.items()):
        print(f"  {count:6d}  HTTP {key}")
    print(f"richieste: {n}, con risposta: {n - unanswered}, senza risposta: {unanswered}")
    return 1 if unanswered else 0


if __name__ == "__main__":
    sys.exit(main())
