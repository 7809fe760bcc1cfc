# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the printer application's tests: a server of their own and jobs sent to it.
#   BINARY_DIR must be set; source this, then start_server. work is the test's own temporary
#   folder, made here (named after the test) unless the caller set it.
#
# The server runs under a program name of its own (PAPPL fixes its local socket by the program's
# name), listens only on 127.0.0.1 at a free port, keeps its state in the work folder and has no
# DNS-SD; its file devices lie in out, unless file_device_folder is set before start_server
# (empty: no file devices). server_options adds options of its own, server_user runs it as that
# user (see make_test_users). It is stopped by its pid whatever happens: SIGTERM, SIGKILL after 5 s; a watchdog stops
# it should the test itself be killed. The tests that source this live beside it.
# support_dir: where tests/support lies, for a script outside tests/ (a benchmark).
. "${support_dir:-$(dirname "$0")/../support}/servers.sh"
work=${work:-$(mktemp -d "${TMPDIR:-/tmp}/glypho-printer-app-$(basename "$0" _test.sh).XXXXXX")}

server_pid=
server_watchdog=
server_name=
port=
out=$work/out

fail() {
    echo "FAIL: $*"
    if [ -f "$work/server.log" ]; then
        echo "--- the server's log (errors and jobs):"
        grep -E '^[EW] |\[Job ' "$work/server.log" | grep -v '^D ' | tail -25
    fi
    exit 1
}

stop_server() {
    [ -n "$server_pid" ] || return 0
    stop_pid "$server_pid"
    server_pid=
    rm -f "/run/$server_name.sock" "${TMPDIR:-/tmp}/$server_name$(id -u).sock"
}

finish_server() {
    stop_server
    remove_test_users
    [ -n "$server_watchdog" ] && kill "$server_watchdog" 2>/dev/null
    [ -n "${KEEP:-}" ] || rm -rf "$work"
}
trap finish_server EXIT
trap 'exit 1' INT TERM HUP

# make_test_users: (root only; false otherwise) a group of administrators, $admin_group, and
# two users with the password $password whom PAM knows: $admin_user in the group, $other_user
# not. A server started after this takes the group for its administrators and checks passwords
# with PAM (its service falls back to PAM's "other"). They are removed when the test ends.
make_test_users() {
    [ "$(id -u)" -eq 0 ] || return 1
    for program in groupadd useradd chpasswd userdel groupdel setpriv; do
        command -v "$program" >/dev/null 2>&1 || return 1
    done
    admin_group=gt$$admins
    admin_user=gt$$admin
    other_user=gt$$other
    password=Pw-$$-glypho
    groupadd "$admin_group" || return 1
    useradd -M -N -s /usr/sbin/nologin -G "$admin_group" "$admin_user" &&
        useradd -M -N -s /usr/sbin/nologin "$other_user" &&
        printf '%s:%s\n%s:%s\n' "$admin_user" "$password" "$other_user" "$password" | chpasswd ||
        { remove_test_users; return 1; }
    test_users=yes
}

remove_test_users() {
    [ -n "${test_users:-}" ] || return 0
    userdel "$admin_user" 2>/dev/null
    userdel "$other_user" 2>/dev/null
    groupdel "$admin_group" 2>/dev/null
    test_users=
}

# as USER COMMAND...: runs COMMAND as USER, with USER's groups.
as() {
    user=$1
    shift
    setpriv --reuid="$user" --regid="$(id -g "$user")" --init-groups "$@"
}

# sub_command USER SUB-COMMAND...: the server's command line as USER ("" for the test's own).
# PAPPL's sub-commands leave memory behind when they end, which the sanitizers' leak check would
# count: it is off for them alone.
sub_command() {
    user=$1
    shift
    set -- "$work/$server_name" "$@"
    [ -z "$user" ] || set -- as "$user" "$@"
    ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" "$@"
}

# A free port: nothing answers there. Should another program take it first, the server does not
# come up and the next port is tried.
start_server() {
    server_name=glypho-test-$$-$1
    ln -s "$BINARY_DIR/glypho-printer-app" "$work/$server_name"
    mkdir -p "$out"
    port=$((20000 + ($$ * 7) % 30000))
    tries=0
    while :; do
        tries=$((tries + 1))
        [ $tries -le 5 ] || fail "the server did not start"
        port=$((port + 1))
        ipptool -T 1 "ipp://127.0.0.1:$port/ipp/system" "$work/system.test" \
            >/dev/null 2>&1 && continue
        set -- -o listen-hostname=127.0.0.1 -o server-port=$port \
            -o state-directory="$work/state" -o dns-sd=off -o log-level=debug \
            -o log-file="$work/server.log"
        folder=${file_device_folder-$out}
        [ -z "$folder" ] || set -- "$@" -o file-device-directory="$folder"
        [ -z "${test_users:-}" ] ||
            set -- "$@" -o admin-group="$admin_group" -o auth-service=glypho-test
        set -- "$@" ${server_options:-}
        if [ -n "${server_user:-}" ]; then
            # setpriv itself in the background, not the shell function around it: a function
            # runs in a subshell there, whose pid would be stopped while the server went on.
            setpriv --reuid="$server_user" --regid="$(id -g "$server_user")" --init-groups \
                "$work/$server_name" server "$@" >"$work/server.out" 2>&1 &
        else
            "$work/$server_name" server "$@" >"$work/server.out" 2>&1 &
        fi
        server_pid=$!
        i=0
        while [ $i -lt 100 ]; do
            server_up && break 2
            kill -0 "$server_pid" 2>/dev/null || break
            sleep 0.1
            i=$((i + 1))
        done
        stop_server
    done
    watch_over "$server_pid" "$work"
    server_watchdog=$watchdog
    started=$(date +%s)
}

server_up() {
    kill -0 "$server_pid" 2>/dev/null &&
        ipp system "$work/system.test" >/dev/null 2>&1
}

# ipp PATH TEST [ipptool options]: one request to the server, answered within 10 s.
ipp() {
    path=$1
    test=$2
    shift 2
    ipptool -T 10 "$@" "ipp://127.0.0.1:$port/ipp/$path" "$test"
}

# request_test OPERATION TARGET [LINE...]: the ipptool test of one request of OPERATION to $uri,
# whose attribute TARGET is (printer-uri, system-uri), with the LINEs after the operation
# attributes every request has, expecting success.
request_test() {
    printf '{\n    OPERATION %s\n    GROUP operation-attributes-tag\n' "$1"
    printf '    ATTR charset attributes-charset utf-8\n'
    printf '    ATTR naturalLanguage attributes-natural-language en\n'
    printf '    ATTR uri %s $uri\n' "$2"
    shift 2
    for line in "$@"; do printf '    %s\n' "$line"; done
    printf '    STATUS successful-ok\n}\n'
}

cat >"$work/system.test" <<'TEST'
{
    OPERATION Get-System-Attributes
    GROUP operation-attributes-tag
    ATTR charset attributes-charset utf-8
    ATTR naturalLanguage attributes-natural-language en
    ATTR uri system-uri $uri
    STATUS successful-ok
}
TEST

cat >"$work/create.test" <<'TEST'
{
    OPERATION Create-Printer
    GROUP operation-attributes-tag
    ATTR charset attributes-charset utf-8
    ATTR naturalLanguage attributes-natural-language en
    ATTR uri system-uri $uri
    ATTR keyword printer-service-type print
    ATTR keyword smi55357-driver $driver
    ATTR uri smi55357-device-uri $device
    GROUP printer-attributes-tag
    ATTR name printer-name $name
    STATUS successful-ok
}
TEST

cat >"$work/job-state.test" <<'TEST'
{
    OPERATION Get-Job-Attributes
    GROUP operation-attributes-tag
    ATTR charset attributes-charset utf-8
    ATTR naturalLanguage attributes-natural-language en
    ATTR uri printer-uri $uri
    ATTR integer job-id $job
    ATTR keyword requested-attributes job-state
    STATUS successful-ok
    DISPLAY job-state
}
TEST

# socket_path: the server's local socket, which PAPPL names by the program and its user.
socket_path() {
    if [ "$(id -u)" -eq 0 ]; then
        echo "/run/$server_name.sock"
    else
        echo "${TMPDIR:-/tmp}/$server_name$(id -u).sock"
    fi
}

# ipp_admin PATH TEST [ipptool options]: one request through the local socket, where the server
# knows the test's user for its own (or root) and lets it administer.
ipp_admin() {
    path=$1
    test=$2
    shift 2
    ipptool -T 10 "$@" "ipp://$(socket_path | sed 's,/,%2F,g')/ipp/$path" "$test"
}

# add_printer NAME DRIVER [DEVICE]: a printer of that driver, by default printing into the file
# out/NAME, added through the local socket.
add_printer() {
    device=${3:-file://$out/$1}
    [ -n "${3:-}" ] || : >"$out/$1"
    ipp_admin system "$work/create.test" -d name="$1" -d driver="$2" -d device="$device" \
        >"$work/create.log" 2>&1 || { cat "$work/create.log"; fail "Create-Printer $1 ($2)"; }
}

# submit_job PRINTER DOCUMENT-FORMAT FILE [ATTRIBUTE...]: sends a job (each ATTRIBUTE an
# ipptool line such as 'boolean glypho-wide true'); its id goes to $job.
submit_job() {
    printer=$1
    format=$2
    file=$3
    shift 3
    {
        echo '{'
        echo '    OPERATION Print-Job'
        echo '    GROUP operation-attributes-tag'
        echo '    ATTR charset attributes-charset utf-8'
        echo '    ATTR naturalLanguage attributes-natural-language en'
        echo '    ATTR uri printer-uri $uri'
        echo '    ATTR name requesting-user-name glypho-test'
        echo "    ATTR mimeMediaType document-format \"$format\""
        echo '    GROUP job-attributes-tag'
        for attribute in "$@"; do echo "    ATTR $attribute"; done
        echo '    FILE $filename'
        echo '    STATUS successful-ok'
        echo '    DISPLAY job-id'
        echo '}'
    } >"$work/print.test"
    answer=$(ipp "print/$printer" "$work/print.test" -c -f "$file") ||
        fail "Print-Job to $printer: $answer"
    job=$(echo "$answer" | tail -1)
}

# print_job PRINTER DOCUMENT-FORMAT FILE [ATTRIBUTE...]: submits a job and waits for its end: its
# state goes to $state, the bytes the printer got for it to $work/got.
print_job() {
    before=0
    [ -f "$out/$1" ] && before=$(stat -c %s "$out/$1")
    submit_job "$@"
    wait_job "$printer"
    if [ -f "$out/$printer" ]; then tail -c +$((before + 1)) "$out/$printer" >"$work/got"; fi
}

# wait_job PRINTER: waits (at most 20 s, and never past 100 s of the whole test) for job $job to
# end; its state goes to $state.
wait_job() {
    i=0
    while [ $i -lt 100 ] && [ $(($(date +%s) - started)) -lt 100 ]; do
        state=$(ipp "print/$1" "$work/job-state.test" -c -d job="$job" 2>/dev/null | tail -1)
        case $state in completed | aborted | canceled) return 0 ;; esac
        sleep 0.2
        i=$((i + 1))
    done
    fail "job $job on $1 still '$state' after $((i / 5)) s"
}

# job_log_has PATTERN: the job's line in the server's log matches PATTERN (grep -E).
job_log_has() {
    grep -E "\[Job $job\] .*$1" "$work/server.log" >/dev/null
}

# network_printer FILE [BYTES]: a network printer on 127.0.0.1 (for 30 s at most, or until it
# is stopped) that appends what it takes of each connection to FILE: all of it, until the server
# closes the connection, or the first BYTES, a second after the connection opens (as a busy
# printer), after which it resets the connection. Its receive buffer is small, as a printer's
# is, so that it acknowledges little more than it takes. Its port goes to $net_port, its pid to
# $net_pid.
network_printer() {
    rm -f "$work/net.port"
    python3 - "$work/net.port" "$1" "${2:--1}" <<'PY' &
import os, socket, struct, sys, time
listener = socket.socket()
listener.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 4096)
listener.bind(("127.0.0.1", 0))
listener.listen(4)
with open(sys.argv[1] + ".part", "w") as file:
    file.write(str(listener.getsockname()[1]))
os.rename(sys.argv[1] + ".part", sys.argv[1])
limit = int(sys.argv[3])
deadline = time.monotonic() + 30
while time.monotonic() < deadline:
    listener.settimeout(max(deadline - time.monotonic(), 0.1))
    try:
        connection, _ = listener.accept()
    except socket.timeout:
        break
    connection.settimeout(5)
    taken = 0
    if limit >= 0:
        time.sleep(1)
    with open(sys.argv[2], "ab") as got:
        try:
            while limit < 0 or taken < limit:
                chunk = connection.recv(65536 if limit < 0 else limit - taken)
                if not chunk:
                    break
                got.write(chunk)
                taken += len(chunk)
        except socket.timeout:
            pass
    if limit >= 0:
        connection.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
    connection.close()
PY
    net_pid=$!
    i=0
    while [ ! -s "$work/net.port" ] && [ $i -lt 50 ]; do sleep 0.1; i=$((i + 1)); done
    [ -s "$work/net.port" ] || fail "the network printer did not start"
    net_port=$(cat "$work/net.port")
}

# printer_that_goes_away [BYTES]: a network printer that takes the first BYTES (512) of each
# connection, then resets it; its port goes to $gone_port, its pid to $gone_pid. A job to it
# fails in the middle of writing, or at its end, while the printer has not taken every byte.
printer_that_goes_away() {
    network_printer "$work/gone.got" "${1:-512}"
    gone_port=$net_port
    gone_pid=$net_pid
}

# full_file NAME: out/NAME, a file device that fails every write: a sparse file of the largest
# size its file system allows, so that the next byte cannot be written (EFBIG).
full_file() {
    python3 - "$out/$1" <<'PY' || fail "cannot make the full file $1"
import os, sys
path = sys.argv[1]
open(path, "w").close()
low, high = 0, 2**63 - 1
while low < high:
    middle = (low + high + 1) // 2
    try:
        os.truncate(path, middle)
        low = middle
    except OSError:
        high = middle - 1
os.truncate(path, low)
PY
}
