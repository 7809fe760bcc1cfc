# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the CUPS tests: the texts they print and how glypho itself prints them.
#   BINARY_DIR must be set; work must be a fresh temporary directory.

filter=$BINARY_DIR/cups/texttoglypho

fail() {
    echo "FAIL: $*"
    exit 1
}

# A Vietnamese text in UTF-8, precomposed (NFC) and decomposed (NFD: base letters and combining
# marks, as macOS writes it); its zeros are where the front ends' 9-pin prints differ.
nfc_text() { printf 'Vi\341\273\207t Nam, xin ch\303\240o.\nD\303\262ng hai, 2026.\n'; }
nfd_text() { printf 'Vie\314\243\314\202t Nam, xin cha\314\200o.\nDo\314\200ng hai, 2026.\n'; }

# glypho's own output for a VISCII file with CR LF line ends: expected FORMAT FILE... > OUT.
# glypho runs from its own copy, so that its settings file stays in the work folder (beside the
# copy, or in the work folder's configuration folder for a glypho built for installing); file
# masks need a terminal as standard input, which script(1) gives.
glypho_prints() {
    format=$1
    shift
    [ -x "$work/glypho" ] || cp "$BINARY_DIR/glypho" "$work/glypho"
    if [ $# -eq 1 ]; then
        XDG_CONFIG_HOME="$work/config" "$work/glypho" -Q "-P$format" < "$1"
    else
        (cd "$work" && XDG_CONFIG_HOME="$work/config" \
            script -qec "./glypho -Q -P$format -OGLYPHO.PRN $*" /dev/null \
            < /dev/null > /dev/null) || return 1
        cat "$work/GLYPHO.PRN"
    fi
}

# What a front end (the CUPS filter, the printer application, glypho-text) prints for the same:
# glypho's stream with their one difference, the 9-pin zero on EPSONLX and IBMPRO
# (testing/front_end_stream.h): front_end_prints FORMAT FILE... > OUT. as_front_end FORMAT does
# the same to a stream of glypho's on standard input.
as_front_end() { "$BINARY_DIR/testing/front_end_stream" "$1"; }
front_end_prints() {
    glypho_prints "$@" > "$work/front-end.in" || return 1
    as_front_end "$1" < "$work/front-end.in"
}

# UTF-8 text to VISCII with CR LF line ends, by hand.
to_viscii_crlf() { iconv -f UTF-8 -t VISCII | sed 's/$/\r/'; }
