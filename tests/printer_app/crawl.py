#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Opens every page of the printer application's web interface that its pages link to.

    crawl.py BASE-URL FOLDER [USER:PASSWORD]

Starts at BASE-URL/, follows every link to a page of the same server (at most 100 pages, 20 s
for each) and prints one line per page: its HTTP status and its path; each page's text goes to a
file of FOLDER named by its path, "/" written "_" ("_addprinter"). With USER:PASSWORD every
request carries Basic authentication. Exits 1 when a page does not answer (the server went away
or hung), else 0, whatever the statuses.
"""
import base64
import http.client
import os
import re
import sys
import urllib.error
import urllib.parse
import urllib.request

base = sys.argv[1].rstrip("/")
folder = sys.argv[2]
headers = {}
if len(sys.argv) > 3:
    headers["Authorization"] = "Basic " + base64.b64encode(sys.argv[3].encode()).decode()
seen = ["/"]
for path in seen:
    request = urllib.request.Request(base + path, headers=headers)
    try:
        with urllib.request.urlopen(request, timeout=20) as reply:
            status, body = reply.status, reply.read().decode("utf-8", "replace")
    except urllib.error.HTTPError as error:
        status, body = error.code, ""
    except (OSError, http.client.HTTPException) as error:
        print(f"no answer {path}: {error}")
        sys.exit(1)
    print(status, path)
    with open(os.path.join(folder, path.replace("/", "_")), "w", encoding="utf-8") as page:
        page.write(body)
    for link in re.findall(r'href="([^"#]+)', body):
        url = urllib.parse.urlsplit(urllib.parse.urljoin(base + path, link))
        if url.netloc != urllib.parse.urlsplit(base).netloc or not url.path:
            continue
        page = url.path + ("?" + url.query if url.query else "")
        if page not in seen and len(seen) < 100:
            seen.append(page)
