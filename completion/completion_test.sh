#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Tests of the bash completions of glypho and glypho-text: each case is a command line whose
# last word is being completed, and the words the completion offers for it.
#   completion_test.sh COMPLETION_FILE BASH_COMPLETION_SCRIPT [COMPLETION_FILE...]
set -u
source "$2"
source "$1"
for more in "${@:3}"; do source "$more"; done

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch" || exit 1
touch letter.txt letter.prn notes.txt

# Completes the last of the given words and prints the offers, sorted, on one line.
offers() {
    COMP_WORDS=("$@")
    COMP_CWORD=$(($# - 1))
    COMP_LINE="$*"
    COMP_POINT=${#COMP_LINE}
    COMPREPLY=()
    "_${1//-/_}"
    printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ' | sed 's/ $//'
}

failures=0
check() {
    local expected=$1
    shift
    local got
    got=$(offers "$@")
    if [[ $got != "$expected" ]]; then
        echo "FAIL: ${*} -> '$got', expected '$expected'"
        failures=$((failures + 1))
    fi
}

check "EPSONLQ EPSONLX HPLASER IBMPRO" glypho -P ""
check "EPSONLQ EPSONLX" glypho -p ep
check "-PEPSONLQ -PEPSONLX" glypho -PEP
check "-pIBMPRO" glypho -pib
check "" glypho -PXY
check "LPT1 LPT2 LPT3" glypho -PEPSONLX letter.txt -O lpt
check "-OCOM1 -OCOM2 -OCOM3 -OCOM4" glypho -Ocom
check "-OAUX -OCOM1 -OCOM2 -OCOM3 -OCOM4 -OCON -OLPT1 -OLPT2 -OLPT3 -ONUL -OPRN" glypho -O
check "letter.prn letter.txt" glypho -O let
check "-Oletter.prn -Oletter.txt" glypho -Olet
check "letter.prn letter.txt" glypho -PEPSONLX let
check "notes.txt" glypho -P EPSONLX n
check "-O -P -Q -W" glypho -
check "EPSONLQ EPSONLX" glypho-text -f ep
check "VIQR VISCII VNI VPS" glypho-text -c V
check "A4 Letter" glypho-text --paper ""
check "letter.prn letter.txt" glypho-text -o let
check "notes.txt" glypho-text -f EPSONLQ n
check "--charset" glypho-text --ch
check "-Q" glypho -q
exit $((failures > 0))
