#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Who may do what, through the running server. The test makes a group of administrators and two
# users whom PAM knows, one in the group and one not (it needs root: skipped, 77, otherwise).
# The user outside the group tries every kind of administration: over the local socket (the
# command line: add, modify, delete, shutdown), over IPP with and without a password
# (Create-Printer, Set-Printer-Attributes, Delete-Printer, Set-System-Attributes, Pause-Printer)
# and through the web (the pages that change the server, and a printer's delete form with the
# form's own session key): each is refused and changes nothing. The member does the same and succeeds. Jobs: anyone prints; a
# job is cancelled only by its owner or an administrator, and others see neither its name nor
# its user, in the job lists, in the events of the printer they watch or on the printer's web
# page.
#
#   access_test.sh BINARY_DIR
set -u
BINARY_DIR=$(cd "$1" && pwd)
here=$(dirname "$0")
. "$here/server.sh"
need_programs ipptool:cups-ipp-utils python3:python3
make_test_users ||
    { echo "SKIP: no users that PAM knows can be made (needs root and passwd)"; exit 77; }
chmod 711 "$work"
start_server access
add_printer lq glypho_epsonlq "socket://127.0.0.1:9"

# base USER: the server's IPP address for USER (with the password), or for no one ("").
base() { echo "ipp://${1:+$1:$password@}127.0.0.1:$port/ipp"; }
# request USER PATH TEST [options]: one IPP request over HTTP as USER ("" for no one).
request() {
    user=$1
    path=$2
    test=$3
    shift 3
    ipptool -T 10 "$@" "$(base "$user")/$path" "$test"
}

# write_test NAME OPERATION [ATTRIBUTE-LINE...]: an ipptool test of OPERATION that expects
# success; the printer-attributes-tag group follows the operation attributes.
write_test() {
    name=$1
    operation=$2
    shift 2
    case $operation in
        Create-Printer | Delete-Printer | Set-System-Attributes) target=system ;;
        *) target=printer ;;
    esac
    {
        echo "{"
        echo "    OPERATION $operation"
        echo "    GROUP operation-attributes-tag"
        echo "    ATTR charset attributes-charset utf-8"
        echo "    ATTR naturalLanguage attributes-natural-language en"
        echo "    ATTR uri $target-uri \$uri"
        for line in "$@"; do echo "    $line"; done
        echo "    STATUS successful-ok"
        echo "}"
    } >"$work/access-$name.test"
}
write_test create Create-Printer 'ATTR keyword printer-service-type print' \
    'ATTR keyword smi55357-driver glypho_epsonlq' \
    'ATTR uri smi55357-device-uri socket://127.0.0.1:9' \
    'GROUP printer-attributes-tag' 'ATTR name printer-name $name'
write_test default Set-Printer-Attributes 'GROUP printer-attributes-tag' \
    'ATTR keyword glypho-charset-default $charset'
write_test delete Delete-Printer 'ATTR integer printer-id $id'
write_test system Set-System-Attributes 'GROUP system-attributes-tag' \
    'ATTR text system-location $location'
write_test pause Pause-Printer
write_test state Get-Printer-Attributes \
    'ATTR keyword requested-attributes glypho-charset-default,printer-state' \
    'DISPLAY glypho-charset-default' 'DISPLAY printer-state'

# The printer's location and state, and whether printer NAME exists.
state_of() { request "" "print/$1" "$work/access-state.test" -c 2>/dev/null | tail -1; }
exists() { request "" "print/$1" "$work/access-state.test" >/dev/null 2>&1; }
# id_of NAME: the printer's id, from the server's list of printers (PAPPL 1.3.1 gives a new
# printer's own printer-id attribute as 0).
id_of() {
    request "" system "$work/system.test" -tv 2>/dev/null | grep 'system-configured-printers' |
        tr '{' '\n' | grep "printer-name=$1 " | sed 's/.*printer-id=\([0-9]*\).*/\1/'
}
# socket_request USER PATH TEST [options]: one IPP request through the local socket as USER.
socket_request() {
    user=$1
    path=$2
    test=$3
    shift 3
    as "$user" ipptool -T 10 "$@" "ipp://$(socket_path | sed 's,/,%2F,g')/ipp/$path" "$test"
}
before=$(state_of lq)
lq=$(id_of lq)
[ -n "$lq" ] || fail "no id for the printer lq"

# The user outside the group: refused everywhere, over the socket and over HTTP, nothing changes.
cli() { sub_command "$@" >>"$work/cli.log" 2>&1; }
cli "$other_user" add -d evil -m glypho_epsonlq -v socket://127.0.0.1:9 &&
    fail "add over the socket"
cli "$other_user" modify -d lq -o glypho-charset-default=cp1258 && fail "modify over the socket"
socket_request "$other_user" system "$work/access-delete.test" -d id="$lq" >/dev/null 2>&1 &&
    fail "Delete-Printer over the socket"
cli "$other_user" shutdown && fail "shutdown over the socket"
for user in "" "$other_user"; do
    who=${user:-no one}
    request "$user" system "$work/access-create.test" -d name=evil >/dev/null 2>&1 &&
        fail "Create-Printer as $who"
    request "$user" print/lq "$work/access-default.test" -d charset=cp1258 >/dev/null 2>&1 &&
        fail "Set-Printer-Attributes as $who"
    request "$user" system "$work/access-delete.test" -d id="$lq" >/dev/null 2>&1 &&
        fail "Delete-Printer as $who"
    request "$user" system "$work/access-system.test" -d location=Evil >/dev/null 2>&1 &&
        fail "Set-System-Attributes as $who"
    request "$user" print/lq "$work/access-pause.test" >/dev/null 2>&1 &&
        fail "Pause-Printer as $who"
done
server_up || fail "the server went away"
exists evil && fail "a printer was added"
[ "$(state_of lq)" = "$before" ] || fail "the printer changed: $(state_of lq), was $before"
grep -q "Refused: \"$other_user\" is not an administrator" "$work/server.log" ||
    fail "no refusal in the log"

# The web form that deletes a printer: its session key is read from the form (as the member,
# since the user outside the group may not even see it); posted by the user outside the group,
# it is refused and the printer stays; posted by the member, the printer is deleted.
add_printer doomed glypho_epsonlq "socket://127.0.0.1:9"
post_form() {
    python3 - "http://127.0.0.1:$port/doomed/delete" "$admin_user:$password" "$1:$password" <<'PY'
import base64, re, sys, urllib.error, urllib.parse, urllib.request
url, reader, poster = sys.argv[1:4]
def auth(credentials):
    return {"Authorization": "Basic " + base64.b64encode(credentials.encode()).decode()}
with urllib.request.urlopen(urllib.request.Request(url, headers=auth(reader)), timeout=10) as page:
    form = page.read().decode()
session = re.search(r'name="session" value="([^"]+)"', form).group(1)
data = urllib.parse.urlencode({"session": session}).encode()
try:
    request = urllib.request.Request(url, data, auth(poster))
    with urllib.request.urlopen(request, timeout=10) as reply:
        print(reply.status)
except urllib.error.HTTPError as error:
    print(error.code)
PY
}
status=$(post_form "$other_user")
[ "$status" = 403 ] || fail "the delete form posted by $other_user answered $status"
exists doomed || fail "the delete form posted by $other_user deleted the printer"

# page PATH [USER:PASSWORD]: a web page's text; its HTTP status alone when it is refused.
page() {
    python3 - "http://127.0.0.1:$port/$1" "${2:-}" <<'PY'
import base64, sys, urllib.error, urllib.request
url, credentials = sys.argv[1:3]
headers = {}
if credentials:
    headers["Authorization"] = "Basic " + base64.b64encode(credentials.encode()).decode()
try:
    with urllib.request.urlopen(urllib.request.Request(url, headers=headers), timeout=10) as reply:
        sys.stdout.write(reply.read().decode("utf-8", "replace"))
except urllib.error.HTTPError as error:
    print(error.code)
PY
}
# The pages that change the server (the security page set the first visitor's password) ask
# who it is, and refuse the user outside the group.
for path in security addprinter config lq/printing; do
    [ "$(page "$path")" = 401 ] || fail "/$path opened for no one"
    [ "$(page "$path" "$other_user:$password")" = 403 ] || fail "/$path opened for $other_user"
done

# The member: over the socket and over HTTP, and through the form.
cli "$admin_user" add -d member -m glypho_epsonlq -v socket://127.0.0.1:9 ||
    { cat "$work/cli.log"; fail "add over the socket as the member"; }
exists member || fail "the member's printer was not added"
socket_request "$admin_user" system "$work/access-delete.test" -d id="$(id_of member)" \
    >/dev/null 2>&1 || fail "Delete-Printer over the socket as the member"
exists member && fail "the member's printer was not deleted"
request "$admin_user" print/lq "$work/access-default.test" -d charset=cp1258 >/dev/null 2>&1 ||
    fail "Set-Printer-Attributes as the member"
case $(state_of lq) in cp1258,*) ;; *) fail "the member's default did not reach the printer" ;; esac
post_form "$admin_user" >/dev/null
exists doomed && fail "the delete form posted by the member left the printer"

# Jobs: each user holds a job of their own on lq (its device answers nothing, the jobs wait).
write_test hold Print-Job 'ATTR name requesting-user-name $owner' 'ATTR name job-name $jobname' \
    'ATTR mimeMediaType document-format application/vnd.glypho-epsonlq' \
    'GROUP job-attributes-tag' 'ATTR keyword job-hold-until indefinite' 'FILE $filename' \
    'DISPLAY job-id'
printf 'bytes\n' >"$work/job"
# The user outside the group watches the printer's new jobs (their events carry the job's name).
write_test subscribe Create-Printer-Subscriptions 'ATTR name requesting-user-name $me' \
    'GROUP subscription-attributes-tag' 'ATTR keyword notify-pull-method ippget' \
    'ATTR keyword notify-events job-created' 'DISPLAY notify-subscription-id'
subscription=$(request "$other_user" print/lq "$work/access-subscribe.test" -c -d me="$other_user" \
    2>/dev/null | tail -1)
[ -n "$subscription" ] || fail "no subscription"
hold_job() {
    request "$1" print/lq "$work/access-hold.test" -c -d owner="$1" -d jobname="$2" -f "$work/job" \
        2>/dev/null | tail -1
}
own_job=$(hold_job "$other_user" outsider-report)
member_job=$(hold_job "$admin_user" payroll-secret)
[ -n "$own_job" ] && [ -n "$member_job" ] || fail "the jobs were not taken"
write_test cancel Cancel-Job 'ATTR integer job-id $job' 'ATTR name requesting-user-name $owner'
# cancel_job USER JOB OWNER: Cancel-Job over HTTP as USER ("" for no one) naming OWNER as its user.
cancel_job() {
    request "$1" print/lq "$work/access-cancel.test" -d job="$2" -d owner="$3" >/dev/null 2>&1
}
cancel_job "$other_user" "$member_job" "$admin_user" && fail "$other_user cancelled the member's job"
cancel_job "" "$member_job" "$admin_user" && fail "no one, naming the member, cancelled the member's job"
cli "$other_user" cancel -d lq -j "$member_job" &&
    fail "$other_user cancelled the member's job over the socket"

# Get-Jobs as the user outside the group: the member's job is there, without its name or user;
# the user's own job has both.
write_test jobs Get-Jobs 'ATTR name requesting-user-name $me' \
    'ATTR keyword which-jobs not-completed' \
    'ATTR keyword requested-attributes job-id,job-name,job-originating-user-name,job-state'
request "$other_user" print/lq "$work/access-jobs.test" -tv -d me="$other_user" \
    >"$work/jobs.log" 2>&1 || fail "Get-Jobs"
grep -q payroll-secret "$work/jobs.log" && fail "the member's job name was shown to $other_user"
grep -q "$admin_user" "$work/jobs.log" && fail "the member's user name was shown to $other_user"
grep -q outsider-report "$work/jobs.log" ||
    fail "$other_user does not see the name of their own job"
grep -q "job-id (integer) = $member_job" "$work/jobs.log" || fail "the member's job is not listed"
socket_request "$admin_user" print/lq "$work/access-jobs.test" -tv -d me="$admin_user" 2>&1 |
    grep -q outsider-report ||
    fail "the member, an administrator, does not see other users' job names"

write_test events Get-Notifications 'ATTR name requesting-user-name $me' \
    'ATTR integer notify-subscription-ids $subscription' 'ATTR boolean notify-wait false'
# (ipptool finds fault with PAPPL's empty notify-subscription-uuid: its status is not looked at.)
request "$other_user" print/lq "$work/access-events.test" -tv -d me="$other_user" \
    -d subscription="$subscription" >"$work/events.log" 2>&1
grep -q "notify-job-id (integer) = $member_job" "$work/events.log" ||
    { cat "$work/events.log"; fail "no event of the member's job"; }
grep -q payroll-secret "$work/events.log" &&
    fail "the member's job name was in $other_user's events"
grep -q outsider-report "$work/events.log" || fail "$other_user's events lack their own job's name"

# The printer's web page lists its active jobs to anyone, without their names or users; its jobs
# page, an administrator's, lists them with both.
page lq/ >"$work/home.html" || fail "the printer's page"
grep -q "<td>$member_job</td>" "$work/home.html" || fail "the printer's page lists no jobs"
grep -E -q "payroll-secret|$admin_user" "$work/home.html" &&
    fail "the printer's page shows the member's job name or user to anyone"
page lq/jobs "$admin_user:$password" >"$work/jobs.html" || fail "the jobs page as the member"
grep -q payroll-secret "$work/jobs.html" && grep -q outsider-report "$work/jobs.html" ||
    fail "the jobs page does not show the member, an administrator, every job's name"

cancel_job "$other_user" "$own_job" "$other_user" || fail "$other_user could not cancel their own job"
cancel_job "$admin_user" "$member_job" "$admin_user" || fail "the member could not cancel their job"
server_up || fail "the server went away"
echo "PASS"
