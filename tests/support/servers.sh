# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the tests that start servers of their own: stopping a server by its pid, a watchdog
# that stops it should the test itself be killed outright (a test timeout), and a private CUPS
# server. Source this; the test defines fail.

# need_programs PROGRAM:PACKAGE...: skips the test (77) unless every PROGRAM is installed.
need_programs() {
    for program in "$@"; do
        command -v "${program%%:*}" >/dev/null 2>&1 ||
            { echo "SKIP: ${program%%:*} is not installed (${program#*:})"; exit 77; }
    done
}

# stop_pid PID: SIGTERM, and SIGKILL when it has not ended within 5 s.
stop_pid() {
    kill "$1" 2>/dev/null
    waited=0
    while kill -0 "$1" 2>/dev/null && [ $waited -lt 50 ]; do
        sleep 0.1
        waited=$((waited + 1))
    done
    kill -9 "$1" 2>/dev/null
}

# watch_over PID [FOLDER]: in the background, stops PID (and removes FOLDER) once this shell is
# gone. The watchdog's own pid goes to $watchdog, for the test to stop it when it ends normally.
watch_over() {
    (
        while kill -0 $$ 2>/dev/null; do sleep 1; done
        stop_pid "$1"
        [ -z "${2:-}" ] || rm -rf "$2"
    ) &
    watchdog=$!
}

cupsd_pid=
cupsd_watchdog=

# start_cupsd DIR FIRST_PORT [FOLDER]: a cupsd on 127.0.0.1 at the first free port after FIRST_PORT, with
# everything of its own under DIR: cupsd.conf and cups-files.conf, bin/ (the system's backends
# and daemons; filters go into bin/filter), spool/, cache/, state/ and log/. Its data folder is
# the system's, or DIR/data when the test made one (with driver sources in its drv/). Its jobs
# run as lp, so every folder up to DIR must be open to lp; its filters get the sanitizers'
# settings of a sanitized build's tests (the system libraries' leaks they suppress). Should
# another program take the port first, cupsd does not come up and the next port is tried. Sets cups_port and exports CUPS_SERVER;
# should the test be killed outright, the watchdog stops the server and removes FOLDER.
start_cupsd() {
    cups=$1
    cups_port=$2
    mkdir -p "$cups/bin/filter" "$cups/spool" "$cups/cache" "$cups/state" "$cups/log"
    chmod 755 "$cups" "$cups/bin" "$cups/bin/filter"
    ln -sf /usr/lib/cups/backend "$cups/bin/backend"
    ln -sf /usr/lib/cups/daemon "$cups/bin/daemon"
    data=/usr/share/cups
    [ ! -d "$cups/data" ] || data=$cups/data
    cat >"$cups/cups-files.conf" <<CONF
ServerRoot $cups
ServerBin $cups/bin
DataDir $data
CacheDir $cups/cache
StateDir $cups/state
RequestRoot $cups/spool
TempDir $cups/spool
ErrorLog $cups/log/error_log
AccessLog $cups/log/access_log
PageLog $cups/log/page_log
FileDevice Yes
PassEnv ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS
User lp
Group lp
SystemGroup root
CONF
    tries=0
    while :; do
        tries=$((tries + 1))
        [ $tries -le 5 ] || fail "cupsd did not start"
        cups_port=$((cups_port + 1))
        cupsd_running && continue
        cat >"$cups/cupsd.conf" <<CONF
Listen 127.0.0.1:$cups_port
LogLevel debug
MaxLogSize 0
Browsing No
DefaultAuthType None
WebInterface No
<Location />
  Order allow,deny
  Allow 127.0.0.1
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
        cupsd -f -c "$cups/cupsd.conf" -s "$cups/cups-files.conf" >"$cups/log/cupsd.out" 2>&1 &
        cupsd_pid=$!
        polled=0
        while [ $polled -lt 100 ]; do
            cupsd_running && break 2
            kill -0 "$cupsd_pid" 2>/dev/null || break
            sleep 0.1
            polled=$((polled + 1))
        done
        stop_cupsd
    done
    watch_over "$cupsd_pid" "${3:-}"
    cupsd_watchdog=$watchdog
    export CUPS_SERVER="127.0.0.1:$cups_port"
}

# cupsd_running: a CUPS server answers at cups_port.
cupsd_running() {
    lpstat -h "127.0.0.1:$cups_port" -r 2>/dev/null | grep -q "is running"
}

# stop_cupsd: stops the private cupsd, when there is one, and its watchdog.
stop_cupsd() {
    [ -n "$cupsd_pid" ] || return 0
    stop_pid "$cupsd_pid"
    cupsd_pid=
    [ -z "$cupsd_watchdog" ] || kill "$cupsd_watchdog" 2>/dev/null
    cupsd_watchdog=
}
