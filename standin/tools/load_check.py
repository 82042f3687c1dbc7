#!/usr/bin/env python3
"""Loads a running zelvarin-standin and reports what it lost and how fast it answered.

    load_check.py lost PORT [--clients 200] [--requests 50] [--fresh] [--path P]
    load_check.py speed PORT [--clients 8] [--seconds 5] [--path P]

`lost`: every client opens a connection at once and sends its requests one after the other on it
(kept alive; with --fresh, one connection per request). A request is lost when no whole reply with
a status comes back: a reset, an early end, or no answer within 30 s. Prints the count of requests,
of lost ones, of statuses other than 200 and the time taken.

`speed`: each client (a process of its own, so the measurer is not the bottleneck) asks the page
again and again on one kept-alive connection for the given time; prints requests a second and
the median and 95th percentile of the time from sending a request to its reply's last byte.

PATH defaults to the code table for `lost` and to a community board page for `speed`.
"""
import argparse
import multiprocessing
import socket
import statistics
import threading
import time

CODE_TABLE = "/Api/CommonCode.aspx?Cd=C25"
BOARD_PAGE = "/Api/BoardCommList.aspx?BoardConfigIdx=2&CurPage=1&PageSize=30"
TIMEOUT_S = 30


class Lost(Exception):
    pass


def request_bytes(path, keep_alive):
    return (f"GET {path} HTTP/1.1\r\nHost: 127.0.0.1\r\n"
            f"Connection: {'keep-alive' if keep_alive else 'close'}\r\n\r\n").encode()


def read_reply(sock, pending):
    """Reads one reply; returns (status, rest of the bytes read past it)."""
    data = pending
    while b"\r\n\r\n" not in data:
        chunk = sock.recv(65536)
        if not chunk:
            raise Lost("closed before the head")
        data += chunk
    head, _, body = data.partition(b"\r\n\r\n")
    lines = head.split(b"\r\n")
    status = int(lines[0].split(b" ")[1])
    length = 0
    for line in lines[1:]:
        name, _, value = line.partition(b":")
        if name.strip().lower() == b"content-length":
            length = int(value.strip())
    while len(body) < length:
        chunk = sock.recv(65536)
        if not chunk:
            raise Lost("closed within the body")
        body += chunk
    return status, body[length:]


def connect(port):
    sock = socket.create_connection(("127.0.0.1", port), timeout=TIMEOUT_S)
    sock.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
    return sock


def lost_client(port, path, requests, fresh, start, results, lock):
    done = lost = other = 0
    start.wait()
    sock = None
    pending = b""
    for _ in range(requests):
        try:
            if sock is None:
                sock = connect(port)
                pending = b""
            sock.sendall(request_bytes(path, not fresh))
            status, pending = read_reply(sock, pending)
            if status != 200:
                other += 1
            if fresh:
                sock.close()
                sock = None
        except (OSError, Lost, ValueError, IndexError):
            lost += 1
            if sock is not None:
                sock.close()
            sock = None
        done += 1
    if sock is not None:
        sock.close()
    with lock:
        results["requests"] += done
        results["lost"] += lost
        results["other"] += other


def run_lost(args):
    results = {"requests": 0, "lost": 0, "other": 0}
    lock = threading.Lock()
    start = threading.Barrier(args.clients + 1)
    threads = [threading.Thread(target=lost_client,
                                args=(args.port, args.path or CODE_TABLE, args.requests, args.fresh, start, results, lock))
               for _ in range(args.clients)]
    for thread in threads:
        thread.start()
    start.wait()
    began = time.monotonic()
    for thread in threads:
        thread.join()
    took = time.monotonic() - began
    print(f"{args.clients} clients, {results['requests']} requests: {results['lost']} lost, "
          f"{results['other']} answered with a status other than 200, {took:.1f} s")


def speed_client(port, path, seconds, start, out):
    sock = connect(port)
    request = request_bytes(path, True)
    times = []
    pending = b""
    start.wait()
    until = time.monotonic() + seconds
    while True:
        sent = time.perf_counter()
        if sent > until:
            break
        sock.sendall(request)
        status, pending = read_reply(sock, pending)
        if status != 200:
            raise SystemExit(f"status {status}")
        times.append(time.perf_counter() - sent)
    sock.close()
    out.put(times)


def run_speed(args):
    start = multiprocessing.Barrier(args.clients + 1)
    out = multiprocessing.Queue()
    workers = [multiprocessing.Process(target=speed_client,
                                       args=(args.port, args.path or BOARD_PAGE, args.seconds, start, out))
               for _ in range(args.clients)]
    for worker in workers:
        worker.start()
    start.wait()
    times = []
    for _ in workers:
        times += out.get()
    for worker in workers:
        worker.join()
    times.sort()
    p95 = times[int(len(times) * 0.95)] if times else 0
    print(f"{args.clients} clients on kept-alive connections: {len(times) / args.seconds:.0f} requests a second, "
          f"p50 {statistics.median(times) * 1000:.2f} ms, p95 {p95 * 1000:.2f} ms ({len(times)} requests)")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("mode", choices=["lost", "speed"])
    parser.add_argument("port", type=int)
    parser.add_argument("--clients", type=int)
    parser.add_argument("--requests", type=int, default=50)
    parser.add_argument("--seconds", type=float, default=5)
    parser.add_argument("--fresh", action="store_true")
    parser.add_argument("--path")
    args = parser.parse_args()
    if args.mode == "lost":
        args.clients = args.clients or 200
        run_lost(args)
    else:
        args.clients = args.clients or 8
        run_speed(args)


if __name__ == "__main__":
    main()
