# SPDX-License-Identifier: GPL-3.0-or-later
"""Hostile jobs through the printer application, one table: each ends in a failed job with its
reason (or a refused request) within seconds, the server's memory stays bounded, and the server
answers the next request and prints the next job.

  hostile.py PORT SOCKET PID DOCS

SOCKET is the server's local socket, where Cancel-Job goes, as an administrator.
DOCS holds grey.pwg (a grey A3 page at 60 dpi) and small.pwg (a black A4 page at 60 dpi); the
printer lq (24-pin, 60 dpi) prints to a file device.
"""

import http.client
import os
import struct
import sys
import threading
import time

import ipp_client as ipp

# Where a PWG raster page header keeps its height (big-endian, after the 4-byte sync word).
PWG_HEIGHT = 4 + 376
# A request this big (12.9 MB) must not cost the server more than this much memory after it.
MILLION_ATTRIBUTES_KB = 32768
SECONDS = 10


def read(path):
    with open(path, "rb") as f:
        return f.read()


def claiming_lines(raster, lines):
    return raster[:PWG_HEIGHT] + struct.pack(">I", lines) + raster[PWG_HEIGHT + 4:]


def failed_job(server, format, data, reason):
    """A job that must end aborted, its message naming reason, within SECONDS."""
    started = time.monotonic()
    status, job = server.print_job("lq", format, data)
    if status != ipp.OK or job is None:
        return "Print-Job answered 0x%04x" % status
    attributes = server.wait_job("lq", job, SECONDS)
    state = attributes.get("job-state", [0])[0]
    message = " ".join(attributes.get("job-state-message", []))
    if state != ipp.ABORTED:
        return "job %d is in state %d after %.1f s (%s)" % (job, state,
                                                            time.monotonic() - started, message)
    if reason not in message:
        return "job %d ended without its reason: '%s'" % (job, message)
    return None


def many_attributes(server, pid, count):
    """Refused: past a megabyte of attributes the server stops reading the request and answers
    400 Bad Request (or has closed the connection before the client has sent it all); below,
    past a thousand attributes, it answers client-error-request-entity-too-large."""
    memory_before, _ = ipp.memory_and_files(pid)
    request = ipp.encode(ipp.PRINT_JOB, [
        (ipp.OPERATION, [(ipp.CHARSET, "attributes-charset", "utf-8"),
                         (ipp.LANGUAGE, "attributes-natural-language", "en"),
                         (ipp.URI, "printer-uri", server.uri("print/lq")),
                         (ipp.MIME, "document-format", "text/plain")]),
        (ipp.JOB, [(ipp.INTEGER, "x-%d" % i, 1) for i in range(count)])]) + b"Xin chao\n"
    connection = http.client.HTTPConnection("127.0.0.1", server.port, timeout=SECONDS)
    try:
        connection.request("POST", "/ipp/print/lq", request,
                           {"Content-Type": "application/ipp"})
        response = connection.getresponse()
        body = response.read()
        refused = response.status == 400 or ipp.decode(body)[0] == 0x0408
    except OSError:
        refused = True
    finally:
        connection.close()
    if not refused:
        return "the request was taken"
    memory_after, _ = ipp.memory_and_files(pid)
    if memory_after > memory_before + MILLION_ATTRIBUTES_KB:
        return "memory grew from %d to %d kB" % (memory_before, memory_after)
    return None


def cancelled_raster(server, raster):
    """A raster job whose client sends it slowly is cancelled while it prints: it ends
    cancelled within a second."""
    header = raster[:4 + 1796]
    request = ipp.encode(ipp.PRINT_JOB, [(ipp.OPERATION, [
        (ipp.CHARSET, "attributes-charset", "utf-8"),
        (ipp.LANGUAGE, "attributes-natural-language", "en"),
        (ipp.URI, "printer-uri", server.uri("print/lq")),
        (ipp.NAME, "requesting-user-name", "glypho-test"),
        (ipp.MIME, "document-format", "image/pwg-raster")])])
    stop = threading.Event()

    def body():
        yield request + header
        # Two white lines every 50 ms (the page takes 17 s): each line once (0), its 62 bytes
        # one byte repeated (61), the byte 0.
        while not stop.is_set():
            yield bytes([0, 61, 0]) * 2
            time.sleep(0.05)

    def client():
        connection = http.client.HTTPConnection("127.0.0.1", server.port, timeout=SECONDS)
        try:
            connection.request("POST", "/ipp/print/lq", body(),
                               {"Content-Type": "application/ipp"}, encode_chunked=True)
            connection.getresponse().read()
        except OSError:
            pass
        finally:
            connection.close()

    sender = threading.Thread(target=client)
    sender.start()
    try:
        job = None
        deadline = time.monotonic() + SECONDS
        while job is None and time.monotonic() < deadline:
            _, attributes = server.request("print/lq", ipp.GET_JOBS, [
                (ipp.KEYWORD, "which-jobs", "not-completed"),
                (ipp.KEYWORD, "requested-attributes", ["job-id", "job-state"])])
            if ipp.PROCESSING in attributes.get("job-state", []):
                job = attributes["job-id"][attributes["job-state"].index(ipp.PROCESSING)]
            time.sleep(0.1)
        if job is None:
            return "the slow raster job never started"
        cancelled = time.monotonic()
        if server.cancel_job("lq", job) != ipp.OK:
            return "Cancel-Job refused"
        state = server.wait_job("lq", job, SECONDS).get("job-state", [0])[0]
        took = time.monotonic() - cancelled
        if state != ipp.CANCELED or took > 1.0:
            return "job %d in state %d %.1f s after Cancel-Job" % (job, state, took)
        return None
    finally:
        stop.set()
        sender.join()


def main(port, local_socket, pid, docs):
    server = ipp.Server(port, local_socket=local_socket)
    grey = read(os.path.join(docs, "grey.pwg"))
    small = read(os.path.join(docs, "small.pwg"))
    text = "Xin chào, this is text and not an image\n".encode()
    cases = [
        ("a grey page wider than the printer",
         lambda: failed_job(server, "image/pwg-raster", grey, "wider than the printer's page")),
        ("a page header claiming 2^31 lines",
         lambda: failed_job(server, "image/pwg-raster", claiming_lines(small, 2 ** 31),
                            "longer than two of the printer's pages")),
        ("text sent as image/png",
         lambda: failed_job(server, "image/png", text, "not a PNG image")),
        ("text sent as image/jpeg", lambda: failed_job(server, "image/jpeg", text, "")),
        ("a request of a million attributes", lambda: many_attributes(server, pid, 1000000)),
        ("a request of 5000 attributes", lambda: many_attributes(server, pid, 5000)),
        ("a raster job cancelled while it prints", lambda: cancelled_raster(server, small)),
    ]
    failures = 0
    for name, case in cases:
        started = time.monotonic()
        try:
            problem = case()
        except OSError as error:
            problem = "no answer: %s" % error
        if problem is None and not server.answers():
            problem = "the server does not answer after it"
        if problem is None:
            status, job = server.print_job("lq", "text/plain", b"Xin chao\n")
            state = server.wait_job("lq", job, SECONDS).get("job-state", [0])[0] \
                if status == ipp.OK else 0
            if state != ipp.COMPLETED:
                problem = "the next text job ended in state %d" % state
        print("%s: %s (%.1f s)" % (name, "ok" if problem is None else "FAIL: " + problem,
                                   time.monotonic() - started))
        failures += problem is not None
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(int(sys.argv[1]), sys.argv[2], int(sys.argv[3]), sys.argv[4]))
