# SPDX-License-Identifier: GPL-3.0-or-later
"""A small IPP client for the printer application's load and hostile-job tests: requests are
built byte by byte (so a test can send what no well-behaved client would) and sent to a server
on 127.0.0.1; every request has a time limit."""

import http.client
import os
import socket
import struct
import time

# Value tags.
INTEGER, BOOLEAN, ENUM = 0x21, 0x22, 0x23
TEXT, NAME, KEYWORD, URI, CHARSET, LANGUAGE, MIME = 0x41, 0x42, 0x44, 0x45, 0x47, 0x48, 0x49
# Group tags.
OPERATION, JOB, END, PRINTER = 0x01, 0x02, 0x03, 0x04
# Operations.
PRINT_JOB, CANCEL_JOB, GET_JOB_ATTRIBUTES, GET_JOBS = 0x0002, 0x0008, 0x0009, 0x000A
GET_PRINTER_ATTRIBUTES, CREATE_PRINTER, GET_PRINTERS = 0x000B, 0x004C, 0x004F
GET_SYSTEM_ATTRIBUTES = 0x005B
# Status codes.
OK, BUSY = 0x0000, 0x0507
# Job states.
PENDING, HELD, PROCESSING, STOPPED, CANCELED, ABORTED, COMPLETED = 3, 4, 5, 6, 7, 8, 9
ENDED = (CANCELED, ABORTED, COMPLETED)


def _value(tag, value):
    if tag in (INTEGER, ENUM):
        return struct.pack(">i", value)
    if tag == BOOLEAN:
        return bytes([1 if value else 0])
    return value.encode() if isinstance(value, str) else value


def encode(operation, groups, request_id=1):
    """A request: groups is a list of (group tag, [(value tag, name, value or [values])])."""
    out = bytearray(struct.pack(">BBHI", 2, 0, operation, request_id))
    for group, attributes in groups:
        out.append(group)
        for tag, name, values in attributes:
            if not isinstance(values, list):
                values = [values]
            for i, value in enumerate(values):
                data = _value(tag, value)
                label = name.encode() if i == 0 else b""
                out += struct.pack(">BH", tag, len(label)) + label
                out += struct.pack(">H", len(data)) + data
    out.append(END)
    return bytes(out)


def decode(body):
    """(status code, {name: [values]}) of a response, the values of every group under one
    name together; integers and enums as ints. An answer that is no IPP response (an HTTP
    error's page) raises OSError."""
    if len(body) < 9:
        raise OSError("not an IPP response: %r" % body[:40])
    status = struct.unpack(">H", body[2:4])[0]
    attributes = {}
    at, name = 8, None
    while at < len(body):
        tag = body[at]
        at += 1
        if tag == END:
            break
        if tag < 0x10:
            continue
        length = struct.unpack(">H", body[at:at + 2])[0]
        at += 2
        if length:
            name = body[at:at + length].decode(errors="replace")
            attributes.setdefault(name, [])
        at += length
        length = struct.unpack(">H", body[at:at + 2])[0]
        at += 2
        data = body[at:at + length]
        at += length
        if tag in (INTEGER, ENUM) and length == 4:
            attributes[name].append(struct.unpack(">i", data)[0])
        else:
            attributes[name].append(data.decode(errors="replace"))
    return status, attributes


class LocalConnection(http.client.HTTPConnection):
    """HTTP over the server's local socket, where it knows the client's user."""

    def __init__(self, path, timeout):
        super().__init__("localhost", timeout=timeout)
        self.path = path

    def connect(self):
        self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.sock.settimeout(self.timeout)
        self.sock.connect(self.path)


class Server:
    """A printer application at 127.0.0.1:port; requests that change another's job (Cancel-Job)
    go through its local socket, as an administrator."""

    def __init__(self, port, timeout=20, local_socket=None):
        self.port = port
        self.timeout = timeout
        self.local_socket = local_socket

    def uri(self, path):
        return "ipp://127.0.0.1:%d/ipp/%s" % (self.port, path)

    def post(self, path, body, local=False):
        """The response to one request, as bytes; raises OSError past the time limit."""
        if local and self.local_socket:
            connection = LocalConnection(self.local_socket, self.timeout)
        else:
            connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=self.timeout)
        try:
            connection.request("POST", "/ipp/" + path, body,
                               {"Content-Type": "application/ipp"})
            return connection.getresponse().read()
        finally:
            connection.close()

    def request(self, path, operation, attributes=(), job_attributes=(), data=b"",
                target="printer-uri", local=False):
        operation_group = [(CHARSET, "attributes-charset", "utf-8"),
                           (LANGUAGE, "attributes-natural-language", "en"),
                           (URI, target, self.uri(path)),
                           (NAME, "requesting-user-name", "glypho-test")] + list(attributes)
        groups = [(OPERATION, operation_group)]
        if job_attributes:
            groups.append((JOB, list(job_attributes)))
        return decode(self.post(path, encode(operation, groups) + data, local))

    def print_job(self, printer, format, data, job_attributes=(), busy_tries=200):
        """(status, job id or None). A streamed raster job finds the printer busy while another
        job prints on it; it is sent again, as a client does, within a bounded number of tries."""
        for _ in range(busy_tries):
            status, attributes = self.request(
                "print/" + printer, PRINT_JOB,
                [(MIME, "document-format", format)], job_attributes, data)
            if status != BUSY:
                return status, attributes.get("job-id", [None])[0]
            time.sleep(0.05)
        return status, None

    def job(self, printer, job_id):
        """{name: [values]} of a job: its state, reasons and message."""
        _, attributes = self.request("print/" + printer, GET_JOB_ATTRIBUTES, [
            (INTEGER, "job-id", job_id),
            (KEYWORD, "requested-attributes",
             ["job-state", "job-state-reasons", "job-state-message"])])
        return attributes

    def wait_job(self, printer, job_id, seconds):
        """The job's attributes once it has ended, or its last ones after that many seconds."""
        deadline = time.monotonic() + seconds
        while True:
            attributes = self.job(printer, job_id)
            if attributes.get("job-state", [0])[0] in ENDED or time.monotonic() > deadline:
                return attributes
            time.sleep(0.1)

    def cancel_job(self, printer, job_id):
        status, _ = self.request("print/" + printer, CANCEL_JOB, [(INTEGER, "job-id", job_id)],
                                 local=True)
        return status

    def printer_names(self):
        _, attributes = self.request("system", GET_PRINTERS, [
            (KEYWORD, "requested-attributes", "printer-name")], target="system-uri")
        return sorted(attributes.get("printer-name", []))

    def answers(self):
        try:
            status, _ = self.request("system", GET_SYSTEM_ATTRIBUTES, target="system-uri")
            return status == OK
        except OSError:
            return False


def memory_and_files(pid):
    """(resident memory in kB, open file descriptors) of a process."""
    with open("/proc/%d/status" % pid) as status:
        rss = next(int(line.split()[1]) for line in status if line.startswith("VmRSS:"))
    return rss, len(os.listdir("/proc/%d/fd" % pid))
