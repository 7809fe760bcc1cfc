# SPDX-License-Identifier: GPL-3.0-or-later
"""The printer application under load: several clients at once send text and raster jobs to
printers they share, and cancel some.

  soak.py load PORT SOCKET PID OUT DOCS
                                   every job that was not cancelled prints exactly once and
                                   whole, nothing else reaches a printer, and the server's
                                   memory and open files stay flat
  soak.py kill PORT SOCKET PID STATE
                                   the server killed at a random moment under load leaves a
                                   whole state file

SOCKET is the server's local socket (cancels go through it, as an administrator); OUT holds each
printer's file device; DOCS the documents (text.txt, NAME.pwg for each printer).
"""

import os
import random
import signal
import sys
import threading
import time

import ipp_client as ipp

PRINTERS = ("lq", "lx", "laser")
CLIENTS = 8
WARM_UP_JOBS = 6        # per client, before the server's memory and open files are measured
JOBS = 250              # per client, after that
SANITIZED = "ASAN_OPTIONS" in os.environ
if SANITIZED:
    JOBS = 100  # a sanitized server is several times slower: still hundreds of jobs
CANCELLED_SHARE = 0.1   # of the jobs: sent held, then cancelled before they print
RASTER_SHARE = 0.3      # of the jobs that print
# Growth allowed from the end of the warm-up to the end of the load: PAPPL keeps every ended
# job (a few kB each) until it cleans its history a minute later, and the allocator keeps pools
# of its own; a leak of a request's attributes or of a document is far past it.
MEMORY_GROWTH_KB = 8192


def read(path):
    with open(path, "rb") as f:
        return f.read()


class Load:
    def __init__(self, server, docs):
        self.server = server
        self.text = read(os.path.join(docs, "text.txt"))
        self.raster = {p: read(os.path.join(docs, p + ".pwg")) for p in PRINTERS}
        self.lock = threading.Lock()
        self.jobs = []          # (printer, job id, kind): kind text, raster or cancelled
        self.failures = []

    def fail(self, message):
        with self.lock:
            self.failures.append(message)

    def one_job(self, rng):
        printer = rng.choice(PRINTERS)
        if rng.random() < CANCELLED_SHARE:
            status, job = self.server.print_job(
                printer, "text/plain", self.text,
                [(ipp.KEYWORD, "job-hold-until", "indefinite")])
            if status != ipp.OK or job is None:
                return self.fail("a held job to %s: status 0x%04x" % (printer, status))
            if self.server.cancel_job(printer, job) != ipp.OK:
                return self.fail("Cancel-Job %d on %s refused" % (job, printer))
            kind = "cancelled"
        elif rng.random() < RASTER_SHARE:
            status, job = self.server.print_job(printer, "image/pwg-raster", self.raster[printer])
            kind = "raster"
        else:
            status, job = self.server.print_job(printer, "text/plain", self.text)
            kind = "text"
        if status != ipp.OK or job is None:
            return self.fail("a %s job to %s: status 0x%04x" % (kind, printer, status))
        with self.lock:
            self.jobs.append((printer, job, kind))

    def run(self, jobs_per_client, seed):
        def client(number):
            rng = random.Random(seed * 100 + number)
            for _ in range(jobs_per_client):
                try:
                    self.one_job(rng)
                except Exception as error:  # a client's end is a failure, whatever its cause
                    self.fail("client %d: %s" % (number, error))
                    return
        threads = [threading.Thread(target=client, args=(n,)) for n in range(CLIENTS)]
        for thread in threads:
            thread.start()
        for thread in threads:
            thread.join()

    def wait_all(self, seconds):
        """Every job ended in the state its kind calls for, within that many seconds."""
        deadline = time.monotonic() + seconds
        for printer, job, kind in self.jobs:
            left = max(deadline - time.monotonic(), 0.5)
            try:
                attributes = self.server.wait_job(printer, job, left)
            except OSError as error:
                return self.fail("the server does not answer (%s) about job %d on %s" % (
                    error, job, printer))
            state = attributes.get("job-state", [0])[0]
            wanted = ipp.CANCELED if kind == "cancelled" else ipp.COMPLETED
            if state != wanted:
                self.fail("%s job %d on %s ended in state %d, not %d (%s)" % (
                    kind, job, printer, state, wanted,
                    attributes.get("job-state-message", [""])[0]))


def printed_blocks(data, blocks):
    """How often each of blocks (name: bytes) makes up data, one after the other; None when
    data holds anything else, with where."""
    counts = {name: 0 for name in blocks}
    at = 0
    while at < len(data):
        for name, block in blocks.items():
            if data.startswith(block, at):
                counts[name] += 1
                at += len(block)
                break
        else:
            return None, at
    return counts, at


def load(port, local_socket, pid, out, docs):
    server = ipp.Server(port, local_socket=local_socket)
    work = Load(server, docs)
    # One job of each kind alone on each printer: the bytes every later one must print.
    blocks = {}
    for printer in PRINTERS:
        for kind, format, data in (("text", "text/plain", work.text),
                                   ("raster", "image/pwg-raster", work.raster[printer])):
            before = os.path.getsize(os.path.join(out, printer))
            status, job = server.print_job(printer, format, data)
            state = server.wait_job(printer, job, 20).get("job-state", [0])[0]
            if status != ipp.OK or state != ipp.COMPLETED:
                sys.exit("FAIL: the %s job alone on %s ended %s" % (kind, printer, state))
            blocks[printer, kind] = read(os.path.join(out, printer))[before:]
    starts = {p: os.path.getsize(os.path.join(out, p)) for p in PRINTERS}

    seed = int(os.environ.get("SOAK_SEED", time.time()))
    print("seed %d (SOAK_SEED=%d repeats this run)" % (seed, seed))
    work.run(WARM_UP_JOBS, seed)
    work.wait_all(60)
    if work.failures:
        return report(work.failures)
    memory_before, files_before = ipp.memory_and_files(pid)
    started = time.monotonic()
    work.run(JOBS, seed + 1)
    work.wait_all(120)
    if work.failures:
        return report(work.failures)
    # A connection the last client closed may still be open on the server's side for a moment,
    # and the state is saved through a file of its own at the server's next tick: the count is
    # taken as it settles, for up to five seconds.
    for _ in range(50):
        memory_after, files_after = ipp.memory_and_files(pid)
        if files_after <= files_before:
            break
        time.sleep(0.1)
    print("%d jobs from %d clients in %.1f s; memory %d -> %d kB, open files %d -> %d" % (
        len(work.jobs), CLIENTS, time.monotonic() - started, memory_before, memory_after,
        files_before, files_after))

    failures = work.failures
    for printer in PRINTERS:
        data = read(os.path.join(out, printer))[starts[printer]:]
        counts, at = printed_blocks(data, {k: blocks[printer, k] for k in ("text", "raster")})
        if counts is None:
            failures.append("%s: bytes of no whole job at offset %d of its load" % (printer, at))
            continue
        for kind in ("text", "raster"):
            sent = sum(1 for p, _, k in work.jobs if p == printer and k == kind)
            if counts[kind] != sent:
                failures.append("%s printed %d %s jobs of %d" % (printer, counts[kind], kind,
                                                                 sent))
    if files_after > files_before:
        failures.append("open files grew from %d to %d" % (files_before, files_after))
    # AddressSanitizer keeps freed memory aside to catch its later use: a sanitized server's
    # memory says nothing of leaks (LeakSanitizer reports those at its end).
    if memory_after > memory_before + MEMORY_GROWTH_KB and not SANITIZED:
        failures.append("memory grew from %d to %d kB" % (memory_before, memory_after))
    if not server.answers():
        failures.append("the server does not answer after the load")
    return report(failures)


def report(failures):
    for failure in failures[:20]:
        print("FAIL:", failure)
    return 1 if failures else 0


def kill(port, local_socket, pid, state):
    """Kills the server at a random moment while clients print, then checks the state file."""
    work = Load(ipp.Server(port, timeout=5, local_socket=local_socket), os.environ["DOCS"])
    clients = threading.Thread(target=work.run, args=(JOBS, int(time.time())))
    clients.start()
    moment = random.uniform(0.2, 2.0)
    time.sleep(moment)
    os.kill(pid, signal.SIGKILL)
    clients.join()
    text = read(state).decode(errors="replace")
    printers = text.count("<Printer ")
    print("killed at %.2f s; the state file has %d bytes, %d printers" % (
        moment, len(text), printers))
    if printers != len(PRINTERS) or not text.endswith("</Printer>\n"):
        print("FAIL: the state file is not whole")
        return 1
    return 0


if __name__ == "__main__":
    command, port, local_socket, pid = sys.argv[1], int(sys.argv[2]), sys.argv[3], int(sys.argv[4])
    if command == "load":
        sys.exit(load(port, local_socket, pid, sys.argv[5], sys.argv[6]))
    sys.exit(kill(port, local_socket, pid, sys.argv[5]))
