#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# End-to-end tests of the print dialog: the real glypho, started by the example host program in
# a tmux pane of 80x25 cells, driven with keys and read back from the pane.
#
#   dialog_e2e.sh BINARY_DIR CASE
#
# Every case runs in a fresh temporary directory with its own copy of glypho, so the settings
# file beside it (glypho.DAT) never leaks from one case into another.
set -u

binaries=$1
case_name=$2

ESC=$(printf '\033')
CRLF=$(printf '\r\nx'); CRLF=${CRLF%x}
FF=$(printf '\014')

work=$(mktemp -d "${TMPDIR:-/tmp}/glypho-dialog.XXXXXX")
# A glypho built for installing keeps its settings in the configuration folder: that is the work
# folder's too.
export XDG_CONFIG_HOME="$work/config"
socket="glypho-dialog-$$"
tmux_() { LC_ALL=C.UTF-8 tmux -u -L "$socket" -f /dev/null "$@"; }
# Kills a process and everything it started, children first.
kill_tree() {
    for child in $(cat "/proc/$1/task/$1/children" 2>/dev/null); do kill_tree "$child"; done
    kill -KILL "$1" 2>/dev/null
}
cleanup() {
    tmux_ kill-server 2>/dev/null
    # A pane's shell that ignores SIGHUP outlives the server; so would a glypho that hangs.
    [ -f "$work/shell.pid" ] && kill_tree "$(cat "$work/shell.pid")"
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL ($case_name): $*"
    echo "--- screen:"
    tmux_ capture-pane -p 2>/dev/null
    exit 1
}

cp "$binaries/glypho" "$binaries/glypho_host" "$work/" || fail "binaries missing"

# Starts the host program in a new pane. The pane's shell records the terminal modes before and
# after, and the host's exit status; it survives Ctrl-C so that it can. HOST_TERM names the
# terminal type, HOST_HANGUP "ignore" starts the host with SIGHUP ignored, as nohup does.
start_host() {
    hangup=""
    [ "${HOST_HANGUP:-}" = ignore ] && hangup="trap '' HUP"
    errors=""
    [ -n "${HOST_ERRORS:-}" ] && errors="2> $HOST_ERRORS"
    cat > "$work/run.sh" <<RUN
cd "$work"
trap : INT
$hangup
echo \$\$ > shell.pid
export TERM=${HOST_TERM:-xterm-256color} LANG=C.UTF-8
stty -g > stty.before
./glypho_host -f lines.txt $* $errors
echo \$? > status.new
stty -g > stty.after 2> /dev/null
mv status.new status
exec sleep 600
RUN
    tmux_ new-session -d -x 80 -y 25 "sh '$work/run.sh'" || fail "tmux does not start"
}

# The process id of the only child of a process.
child_of() {
    tries=0
    while :; do
        child=$(cat "/proc/$1/task/$1/children" 2>/dev/null | tr -d ' ')
        [ -n "$child" ] && break
        tries=$((tries + 1))
        [ $tries -gt 100 ] && fail "process $1 has no child"
        sleep 0.1
    done
    echo "$child"
}

# The process id of the glypho that the host started.
glypho_pid() {
    child_of "$(child_of "$(cat "$work/shell.pid")")"
}

# Polls until the pane shows the text (up to 10 seconds).
wait_for_screen() {
    tries=0
    while ! tmux_ capture-pane -p | grep -qF -- "$1"; do
        tries=$((tries + 1))
        [ $tries -gt 100 ] && fail "the screen never showed: $1"
        sleep 0.1
    done
}

# Polls until the host has ended; prints its exit status.
wait_for_status() {
    tries=0
    while [ ! -f "$work/status" ]; do
        tries=$((tries + 1))
        [ $tries -gt 100 ] && fail "glypho did not end"
        sleep 0.1
    done
    cat "$work/status"
}

# Sends keys one at a time, waiting for the screen to settle after each.
press() {
    for key in "$@"; do
        tmux_ send-keys "$key"
        sleep 0.15
    done
}

# Types text into the pane as characters.
type_text() { tmux_ send-keys -l "$1"; sleep 0.2; }

expect_status() {
    status=$(wait_for_status)
    [ "$status" = "$1" ] || fail "exit status $status, expected $1"
}

expect_terminal_restored() {
    cmp -s "$work/stty.before" "$work/stty.after" ||
        fail "terminal modes changed: $(cat "$work/stty.before") -> $(cat "$work/stty.after")"
}

printf 'Hello\r\n\r\nXin ch\340o\r\nWorld\r\n' > "$work/lines.txt"
DIALOG_TITLE="═══ GLYPHO 1.2 ═══"

case "$case_name" in
layout)
    start_host
    wait_for_screen "$DIALOG_TITLE"
    screen=$(tmux_ capture-pane -p)
    for line in \
        "               ╔═════════════════════════════════════════╗" \
        "               ║           ═══ GLYPHO 1.2 ═══            ║" \
        "               ║  Printer format     Output device       ║" \
        "               ║   ╔═════════╗   ╔════════════════════╗  ║" \
        "               ║   ║   TEXT  ║   ║ PRN                ║  ║" \
        "               ║     ║ Cancel ║          ║ Ok ║          ║" \
        "               ║      Press ↑↓→← to move selector        ║" \
        "               ║      Press <Enter> to select            ║" \
        "               ╚═════════════════════════════════════════╝"; do
        printf '%s\n' "$screen" | grep -qxF -- "$line" || fail "no screen line: $line"
    done
    colours=$(tmux_ capture-pane -e -p)
    # Frame and labels light green (92), controls at rest white (97), the focused Ok blinking
    # light cyan (5 and 96).
    printf '%s\n' "$colours" | grep -qF "${ESC}[92m╔═══" || fail "dialog frame not light green"
    printf '%s\n' "$colours" | grep -qF "${ESC}[92mPrinter format" || fail "label not light green"
    printf '%s\n' "$colours" | grep -qF "${ESC}[97m║ Cancel ║" || fail "Cancel not white"
    printf '%s\n' "$colours" | grep -qE "${ESC}\\[(5m${ESC}\\[96|5;96|96;5)m║ Ok ║" ||
        fail "Ok does not blink in light cyan"
    press Left Enter
    expect_status 5
    ;;

print-text)
    # No settings file and no format option: the dialog opens on TEXT. Edit the device to a
    # file name (Del, typing, Backspace, F10 to end) and print with Ok.
    start_host
    wait_for_screen "$DIALOG_TITLE"
    press Up Enter DC DC DC
    type_text "out.txx"
    press BSpace
    type_text "t"
    wait_for_screen "OUT.TXT"
    press F10 Down Enter
    expect_status 0
    expected="Hello${CRLF}${CRLF}Xin ch$(printf '\340')o${CRLF}World${CRLF}${FF}"
    printf '%s' "$expected" > "$work/expected.txt"
    cmp "$work/OUT.TXT" "$work/expected.txt" || fail "printed bytes differ"
    expect_terminal_restored
    ;;

print-epsonlx)
    # EPSONLX from the format list, a device file, Ok; the bytes must equal those of the same
    # lines printed from a file on the command line.
    start_host
    wait_for_screen "$DIALOG_TITLE"
    press Right Enter Down Down Enter
    wait_for_screen "║ EPSONLX ║"
    press Right Enter
    type_text "dialog.prn"
    press Enter Down Enter
    expect_status 0
    [ -s "$work/DIALOG.PRN" ] || fail "nothing printed"
    expect_terminal_restored
    (cd "$work" && script -qec "./glypho -PEPSONLX -OREFERENCE.PRN LINES.TXT" /dev/null \
        > /dev/null 2>&1) || fail "the command-line print failed"
    cmp "$work/DIALOG.PRN" "$work/REFERENCE.PRN" || fail "dialog print differs from the file print"
    ;;

cancel)
    start_host -PHPLASER -OLPT2
    wait_for_screen "$DIALOG_TITLE"
    press Escape Left Enter
    expect_status 5
    [ ! -e "$work/glypho.DAT" ] || fail "Cancel wrote the settings file"
    expect_terminal_restored
    ;;

break)
    # Ctrl-C in the dialog: the terminal is restored, then ^C shows on the shell's screen.
    start_host
    wait_for_screen "$DIALOG_TITLE"
    press Right
    tmux_ send-keys C-c
    expect_status 255
    expect_terminal_restored
    wait_for_screen "^C"
    ;;

break-printing)
    # A host list that loops through empty lines prints nothing, for ever; Ctrl-C after Ok ends
    # it at once, and ^C shows after the PRINTING screen is gone, as in the dialog.
    printf '\r\n\r\n' > "$work/lines.txt"
    start_host -r -OOUT.PRN
    wait_for_screen "$DIALOG_TITLE"
    press Enter
    wait_for_screen "PRINTING"
    tmux_ send-keys C-c
    expect_status 255
    expect_terminal_restored
    wait_for_screen "^C"
    ;;

signal-hup | signal-term | signal-quit)
    # The hang-up, termination and quit signals in the dialog restore the terminal and end the
    # run with 128 + the signal's number.
    signal=${case_name#signal-}
    start_host
    wait_for_screen "$DIALOG_TITLE"
    press Right
    kill -"$(echo "$signal" | tr a-z A-Z)" "$(glypho_pid)"
    case $signal in hup) expect_status 129 ;; term) expect_status 143 ;; quit) expect_status 131 ;; esac
    expect_terminal_restored
    ;;

lost-terminal)
    # With SIGHUP ignored (nohup) the dialog outlives its terminal; when the terminal is gone it
    # ends with status 1 instead of waiting for keys that cannot come, and says why on its
    # screen text (here a file, since the terminal is gone).
    HOST_HANGUP=ignore HOST_ERRORS=err.log start_host
    wait_for_screen "$DIALOG_TITLE"
    tmux_ kill-server
    expect_status 1
    grep -q "Lost the terminal of the print dialog" "$work/err.log" ||
        fail "no message: $(cat "$work/err.log")"
    ;;

dumb-terminal)
    # A terminal that cannot place the cursor cannot show the dialog.
    HOST_TERM=dumb start_host
    expect_status 1
    wait_for_screen "Unable to open the terminal for the print dialog"
    ;;

no-terminal)
    # Without a controlling terminal the dialog cannot run.
    (cd "$work" && setsid -w ./glypho_host -f lines.txt < /dev/null > out.log 2> err.log)
    status=$?
    [ "$status" = 1 ] || fail "exit status $status, expected 1"
    [ "$(wc -l < "$work/err.log")" = 1 ] || fail "expected one message line: $(cat "$work/err.log")"
    ;;

*)
    fail "unknown case"
    ;;
esac
echo "PASS ($case_name)"
