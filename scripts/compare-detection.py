#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Compares glypho's charset detection with uchardet's, and prints a Markdown table.

Samples: the tests' Vietnamese sentences (each alone, 50 to 110 bytes, and all together), and
text the detection's syllable list was not counted from: 40 translated messages of grep,
findutils and diffutils (Debian's Vietnamese catalogues), each alone. Each sample is written in
every encoding by iconv (VISCII, CP1258 decomposed, TCVN5712-1) or GNU recode (VNI, VPS, VIQR);
TCVN3 is TCVN5712-1's bytes, and for text without capitals with tones either name is right.
glypho's answer is the CUPS filter's "Text found to be" line.

    scripts/compare-detection.py [BUILD_DIR]   (default build; needs uchardet, recode, gettext)
"""
import os
import subprocess
import sys
import tempfile
import unicodedata

build = sys.argv[1] if len(sys.argv) > 1 else "build"
FILTER = os.path.join(build, "cups", "texttoglypho")
PPD = os.path.join(build, "generated", "cups", "ppd", "glyepslq.ppd")
FIXTURE = os.path.join(build, "tests", "glypho_text_fixture")
ENCODERS = {
    "VISCII": ["iconv", "-f", "UTF-8", "-t", "VISCII"],
    "CP1258": ["iconv", "-f", "UTF-8", "-t", "CP1258"],
    "TCVN5712-1": ["iconv", "-f", "UTF-8", "-t", "TCVN5712-1"],
    "VNI": ["recode", "-f", "UTF-8..VNI"],
    "VPS": ["recode", "-f", "UTF-8..VPS"],
    "VIQR": ["recode", "-f", "UTF-8..VIQR"],
}
TCVN = {"TCVN3", "TCVN5712-1", "TCVN"}


def run(command, data=None):
    return subprocess.run(command, input=data, capture_output=True, check=False)


def held_out_messages(count=40):
    messages = []
    for package in ("grep", "findutils", "diffutils"):
        po = run(["msgunfmt", "/usr/share/locale/vi/LC_MESSAGES/%s.mo" % package]).stdout
        inside = False
        for line in po.decode("utf-8", "replace").splitlines():
            if line.startswith("msgstr"):
                inside, line = True, line.split(" ", 1)[-1]
            elif line.startswith("msgid"):
                inside = False
            text = line.strip()[1:-1] if inside and line.startswith('"') else ""
            text = unicodedata.normalize("NFC", text.replace("\\n", " ").replace("\\t", " "))
            if 40 <= len(text.encode()) <= 200 and any(ord(c) > 0x7F for c in text):
                messages.append(text)
    step = max(1, len(messages) // count)
    return messages[::step][:count]


def right(charset, found):
    found = found.upper().replace("WINDOWS-", "CP")
    return found == charset or (charset in TCVN and found in TCVN)


def glypho_finds(path):
    log = run([FILTER, "1", "user", "title", "1", "", path], None)
    for line in log.stderr.decode("utf-8", "replace").splitlines():
        if line.startswith("INFO: Text found to be "):
            return line[len("INFO: Text found to be "):].split(":")[0]
    return "?"


def main():
    os.environ["PPD"] = PPD
    charsets = run([FIXTURE, "list"]).stdout.decode().split()
    sentences = len(run([FIXTURE, "UTF-8"]).stdout.decode().splitlines())
    messages = held_out_messages()
    print("| Encoding | samples | glypho right | uchardet right | uchardet's answers |")
    print("| --- | --- | --- | --- | --- |")
    with tempfile.TemporaryDirectory() as work:
        path = os.path.join(work, "sample.txt")
        for charset in charsets:
            samples = [run([FIXTURE, charset, str(i)]).stdout for i in range(sentences)]
            samples.append(run([FIXTURE, charset]).stdout)
            encoder = ENCODERS.get("TCVN5712-1" if charset == "TCVN3" else charset)
            for message in messages:
                encoded = run(encoder, message.encode())
                if encoded.returncode == 0 and encoded.stdout:
                    samples.append(encoded.stdout)
            ours = theirs = 0
            answers = []
            for sample in samples:
                with open(path, "wb") as out:
                    out.write(sample)
                found = glypho_finds(path)
                uchardet = run(["uchardet", path]).stdout.decode().strip()
                ours += right(charset, found)
                theirs += right(charset, uchardet)
                if uchardet not in answers:
                    answers.append(uchardet)
            print("| %s | %d | %d | %d | %s |" % (charset, len(samples), ours, theirs,
                                                  ", ".join(answers)))


main()
