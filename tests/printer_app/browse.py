#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Drives headless Chromium through the printer application's web interface.

    browse.py CHROMIUM BASE-URL PRINTER WORK-FOLDER USER:PASSWORD

Loads the home page and the printer's page, takes a screenshot of each and checks that it shows
something (pixels other than the background), then sets wide mode and the character set cp1258 as
the printer's defaults on its printing defaults page, through the form, and checks that the page
shows them afterwards. Every request carries HTTP Basic authentication as USER, an administrator
of the server. Chromium runs with a new empty profile and is spoken to over the DevTools
pipe (file descriptors 3 and 4); it is stopped by its pid, SIGKILL after 5 s. Every wait is
bounded.
"""
import base64
import json
import os
import select
import struct
import subprocess
import sys
import time
import zlib

TIMEOUT = 20  # seconds for any one step


class Browser:
    def __init__(self, chromium, work):
        commands_read, self.commands = os.pipe()
        self.replies, replies_write = os.pipe()
        arguments = [chromium, "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                     "--disable-background-networking", "--disable-component-update",
                     "--disable-sync", "--disable-dev-shm-usage",
                     "--user-data-dir=" + os.path.join(work, "chromium-profile"),
                     "--remote-debugging-pipe", "about:blank"]
        if os.geteuid() == 0:
            arguments.insert(1, "--no-sandbox")

        def give_pipes():
            os.dup2(commands_read, 3)
            os.dup2(replies_write, 4)

        self.process = subprocess.Popen(arguments, preexec_fn=give_pipes, pass_fds=(3, 4),
                                        stdin=subprocess.DEVNULL,
                                        stdout=open(os.path.join(work, "chromium.log"), "wb"),
                                        stderr=subprocess.STDOUT)
        os.close(commands_read)
        os.close(replies_write)
        self.buffer = b""
        self.next_id = 0
        self.events = []
        self.session = None
        target = self.call("Target.createTarget", {"url": "about:blank"})["targetId"]
        self.session = self.call("Target.attachToTarget",
                                 {"targetId": target, "flatten": True})["sessionId"]
        self.call("Page.enable")

    def stop(self):
        self.process.terminate()
        try:
            self.process.wait(5)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait(5)

    def receive(self, deadline):
        while b"\0" not in self.buffer:
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([self.replies], [], [], left)[0]:
                raise RuntimeError("Chromium did not answer in time")
            chunk = os.read(self.replies, 65536)
            if not chunk:
                raise RuntimeError("Chromium went away")
            self.buffer += chunk
        message, self.buffer = self.buffer.split(b"\0", 1)
        return json.loads(message)

    def call(self, method, params=None):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params or {}}
        if self.session is not None:
            message["sessionId"] = self.session
        os.write(self.commands, json.dumps(message).encode() + b"\0")
        deadline = time.monotonic() + TIMEOUT
        while True:
            reply = self.receive(deadline)
            if reply.get("id") == self.next_id:
                if "error" in reply:
                    raise RuntimeError(method + ": " + reply["error"]["message"])
                return reply["result"]
            self.events.append(reply)

    def wait_for_load(self):
        deadline = time.monotonic() + TIMEOUT
        while True:
            for event in self.events:
                if event.get("method") == "Page.loadEventFired":
                    self.events.clear()
                    return
            self.events.clear()
            self.events.append(self.receive(deadline))

    def open(self, url):
        self.events.clear()
        self.call("Page.navigate", {"url": url})
        self.wait_for_load()

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate",
                           {"expression": expression, "returnByValue": True})
        if "exceptionDetails" in result:
            raise RuntimeError("script failed: " + expression)
        return result["result"].get("value")

    def screenshot(self, path):
        data = base64.b64decode(self.call("Page.captureScreenshot", {"format": "png"})["data"])
        with open(path, "wb") as file:
            file.write(data)
        return data


def drawn_pixels(png):
    """The pixels of an 8-bit RGB or RGBA PNG that differ from its top-left pixel."""
    if png[:8] != b"\x89PNG\r\n\x1a\n":
        raise RuntimeError("the screenshot is no PNG")
    at, idat = 8, b""
    while at < len(png):
        length, kind = struct.unpack(">I4s", png[at:at + 8])
        body = png[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    if depth != 8 or colour not in (2, 6):
        raise RuntimeError("unexpected PNG kind")
    size = 3 if colour == 2 else 4
    raw, stride = zlib.decompress(idat), width * size
    previous, count, background = bytearray(stride), 0, None
    for y in range(height):
        kind = raw[y * (stride + 1)]
        row = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            left = row[x - size] if x >= size else 0
            up = previous[x]
            corner = previous[x - size] if x >= size else 0
            if kind == 1:
                row[x] = (row[x] + left) & 255
            elif kind == 2:
                row[x] = (row[x] + up) & 255
            elif kind == 3:
                row[x] = (row[x] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                row[x] = (row[x] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        if background is None:
            background = bytes(row[:size])
        count += sum(1 for x in range(0, stride, size) if bytes(row[x:x + size]) != background)
        previous = row
    return count, width * height


def check_page(browser, url, wanted, picture):
    browser.open(url)
    text = browser.evaluate("document.body.innerText")
    if wanted not in text:
        raise RuntimeError(url + " does not show " + repr(wanted))
    drawn, total = drawn_pixels(browser.screenshot(picture))
    if drawn < total // 200:
        raise RuntimeError(url + ": the screenshot is empty (%d of %d pixels drawn)" % (drawn, total))


def main():
    chromium, base, printer, work, credentials = sys.argv[1:6]
    browser = Browser(chromium, work)
    try:
        browser.call("Network.enable")
        browser.call("Network.setExtraHTTPHeaders", {"headers": {
            "Authorization": "Basic " + base64.b64encode(credentials.encode()).decode()}})
        check_page(browser, base + "/", printer, os.path.join(work, "home.png"))
        check_page(browser, base + "/" + printer + "/", "Epson 24-pin dot matrix",
                   os.path.join(work, "printer.png"))
        browser.open(base + "/" + printer + "/printing")
        browser.evaluate("document.querySelector('input[name=\"glypho-wide\"]').checked = true;"
                         "document.querySelector('select[name=\"glypho-charset\"]').value ="
                         " 'cp1258';"
                         "document.getElementById('form').submit(); true")
        browser.wait_for_load()
        browser.open(base + "/" + printer + "/printing")
        chosen = browser.evaluate(
            "[document.querySelector('input[name=\"glypho-wide\"]').checked,"
            " document.querySelector('select[name=\"glypho-charset\"]').value]")
        if chosen != [True, "cp1258"]:
            raise RuntimeError("the printing defaults page shows " + repr(chosen))
    finally:
        browser.stop()
    print("the pages load, their screenshots show them, the defaults are saved")


if __name__ == "__main__":
    try:
        main()
    except RuntimeError as error:
        print("FAIL:", error)
        sys.exit(1)
