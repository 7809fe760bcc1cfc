#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes text/vietnamese_syllables.txt, the detection's model of Vietnamese: every word with a
# Vietnamese letter outside ASCII that occurs at least twice in the translated messages of the
# Vietnamese catalogues of coreutils, dpkg, apt and bash as Debian ships them, with its count,
# most frequent first. Needs those packages, gettext (msgunfmt) and python3.
set -eu
out="$(dirname "$0")/../text/vietnamese_syllables.txt"
catalogues=""
for package in coreutils dpkg apt bash; do
    catalogues="$catalogues /usr/share/locale/vi/LC_MESSAGES/$package.mo"
done
{
    echo "# Vietnamese syllables and their counts in the Vietnamese message catalogues of"
    echo "# coreutils, dpkg, apt and bash (Debian), as scripts/make-syllable-list.sh counts them."
    for catalogue in $catalogues; do msgunfmt "$catalogue" 2>/dev/null; done | python3 -c '
import collections, re, sys, unicodedata
text, inside = [], False
for line in sys.stdin:
    if line.startswith("msgstr"):
        inside, line = True, line.split(" ", 1)[-1]
    elif line.startswith("msgid"):
        inside = False
    if inside and line.startswith("\""):
        text.append(line.strip()[1:-1])
text = unicodedata.normalize("NFC", " ".join(text).lower())
letters = "a-z\u00e0-\u1ef9\u0111\u01a1\u01b0\u0103"
words = re.findall("[" + letters + "]+", text)
counts = collections.Counter(w for w in words if re.search("[^a-z]", w) and len(w) <= 7)
for word, count in counts.most_common():
    if count >= 2:
        print(word, count)
'
} > "$out"
