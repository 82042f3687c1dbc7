#!/usr/bin/env python3
"""Tries to starve a running zelvarin-standin and reports what it withstood.

    starve_check.py PORT PID [--half N] [--wait S]

Opens N connections that each send half a request head, announces a 1 GiB body on one more, then
asks a normal page while all of them are open, and again after the server's time-outs; it prints
the server's open descriptors and resident memory (from /proc/PID) at each step.
"""
import argparse
import os
import socket
import time


def descriptors(pid):
    return len(os.listdir(f"/proc/{pid}/fd"))


def resident_mib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024
    return 0.0


def ask_page(port, timeout):
    started = time.monotonic()
    try:
        with socket.create_connection(("127.0.0.1", port), timeout=timeout) as s:
            s.sendall(b"GET /Api/CommonCode.aspx?Cd=C25 HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n")
            reply = b""
            while chunk := s.recv(65536):
                reply += chunk
        status = reply.split(b"\r\n", 1)[0].decode(errors="replace")
    except OSError as error:
        status = f"no answer ({error})"
    return status, time.monotonic() - started


def still_open(sockets):
    """Sockets the server has not closed: what it sent (a 408) is read up to the end first."""
    alive = 0
    for s in sockets:
        s.setblocking(False)
        try:
            while s.recv(65536):
                pass
            continue  # the end: closed by the server
        except BlockingIOError:
            alive += 1  # open, nothing more to read
        except OSError:
            pass  # reset by the server
    return alive


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("port", type=int)
    parser.add_argument("pid", type=int)
    parser.add_argument("--half", type=int, default=1500)
    parser.add_argument("--wait", type=float, default=17.0, help="seconds to wait past the time-outs")
    args = parser.parse_args()

    print(f"server at start: {descriptors(args.pid)} descriptors, {resident_mib(args.pid):.0f} MiB")
    half = []
    for _ in range(args.half):
        try:
            s = socket.create_connection(("127.0.0.1", args.port), timeout=5)
            s.sendall(b"GET /Api/CommonCode.aspx HTTP/1.1\r\nHost")
            half.append(s)
        except OSError:
            break
    big = socket.create_connection(("127.0.0.1", args.port), timeout=5)
    big.sendall(b"POST /Api/MemberLessonSaveV2.aspx HTTP/1.1\r\nContent-Type: application/x-www-form-urlencoded\r\n"
                b"Content-Length: 1073741824\r\n\r\n" + b"x" * 65536)
    big.settimeout(20)
    try:
        big_status = big.recv(4096).split(b"\r\n", 1)[0].decode(errors="replace")
    except OSError as error:
        big_status = f"no answer ({error})"
    print(f"opened {len(half)} half-sent requests; 1 GiB body announced: {big_status}")
    print(f"server now: {descriptors(args.pid)} descriptors, {resident_mib(args.pid):.0f} MiB")
    status, took = ask_page(args.port, 30)
    print(f"a normal page during the flood: {status} after {took:.1f} s")
    time.sleep(args.wait)
    print(f"after {args.wait:.0f} s: {still_open(half)} of {len(half)} half-sent requests still open; "
          f"server: {descriptors(args.pid)} descriptors, {resident_mib(args.pid):.0f} MiB")
    status, took = ask_page(args.port, 30)
    print(f"a normal page afterwards: {status} after {took:.1f} s")


if __name__ == "__main__":
    main()
