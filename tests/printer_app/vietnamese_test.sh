#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The printer application in Vietnamese, through its running server: a browser that asks for
# Vietnamese (Accept-Language) gets the web pages in Vietnamese, one that asks for English gets
# them in English; an IPP client whose natural language is Vietnamese gets the printer's
# strings file in Vietnamese, with glypho's own options.
#
#   vietnamese_test.sh BINARY_DIR
set -u
BINARY_DIR=$(cd "$1" && pwd)
. "$(dirname "$0")/server.sh"
need_programs ipptool:cups-ipp-utils python3:python3

start_server vi
add_printer lx glypho_epsonlx

# get URL [LANGUAGE]: what the server answers, asked for in LANGUAGE, within 10 s.
get() {
    python3 -c 'import sys, urllib.request
request = urllib.request.Request(sys.argv[1], headers={"Accept-Language": sys.argv[2]})
sys.stdout.write(urllib.request.urlopen(request, timeout=10).read().decode())' "$1" "${2:-en}"
}

# page LANGUAGE PATH: the text of a web page asked for in LANGUAGE, its markup taken out.
page() { get "http://127.0.0.1:$port$2" "$1" | sed 's/<[^>]*>/ /g'; }
page 'vi-VN,vi;q=0.9,en;q=0.5' / >"$work/home.vi"
page vi /lx >"$work/printer.vi"
page en /lx >"$work/printer.en"
for text in 'Thêm máy in' 'Máy in' 'Xem nhật ký'; do
    grep -qF "$text" "$work/home.vi" || fail "the home page in Vietnamese lacks '$text'"
done
for text in 'Trạng thái' 'Rảnh, 0 lệnh in' 'Xóa máy in' 'Mặc định khi in'; do
    grep -qF "$text" "$work/printer.vi" || fail "the printer's page in Vietnamese lacks '$text'"
done
grep -qF 'Idle, 0 jobs' "$work/printer.en" || fail "the printer's page in English: $(cat "$work/printer.en")"
grep -qF 'Trạng thái' "$work/printer.en" && fail "Vietnamese on the English page"

# The IPP client: the strings file for its language, which names glypho's options.
request_test Get-Printer-Attributes printer-uri \
    'ATTR keyword requested-attributes printer-strings-uri' \
    'EXPECT printer-strings-uri WITH-VALUE "/vi.strings$/"' 'DISPLAY printer-strings-uri' |
    sed 's/attributes-natural-language en/attributes-natural-language vi/' >"$work/strings.test"
strings_uri=$(ipp print/lx "$work/strings.test" -c | tail -1) || fail "no Vietnamese strings: $strings_uri"
get "$strings_uri" >"$work/vi.strings" || fail "cannot read $strings_uri"
for line in '"glypho-wide" = "Chế độ in rộng (90 dpi)";' \
    '"glypho-charset.auto" = "Tự động (nhận biết từ văn bản)";'; do
    grep -qF "$line" "$work/vi.strings" || fail "the strings file $strings_uri lacks $line"
done

echo ok
