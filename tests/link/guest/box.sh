#!/bin/sh
# box.sh CASE: sets up a box with the packaged scripts and a modem, and runs one case on it.
# This is process 1 of the box, so nothing outlives it.

# Only a limit on failing cases: the guest is emulated, and may share two busy cores.
patience=120

fail() {
    echo "  $1"
    for file in /var/window /var/modem/log /var/run/gprs/log.old /var/run/gprs/log \
        /var/owner.log /var/modem/operator.log; do
        [ ! -s $file ] || { echo "  --- $file" && sed 's/^/  /' $file; }
    done
    ip address && ip route && ps
    exit 1
}
expect() { "$@" || fail "expected: $*"; }
not() { ! "$@"; }
eventually() {
    deadline=$(($(date +%s) + patience))
    until "$@"; do
        [ "$(date +%s)" -lt $deadline ] || fail "timed out: $*"
        sleep 0.5
    done
}

# window PLUGIN STEP...: opens the plugin's window, runs the steps and closes it with green.
window() {
    plugin=$1
    shift
    for step in "$@" dump "press green"; do set -- "$@" --step "$step"; done
    while [ "$1" != --step ]; do shift; done
    boxhost --timeout $patience "$@" "/opt/gprs_$plugin.so" >/var/window 2>&1 ||
        fail "the $plugin window failed: $*"
}
connect() { window connect "wait-hidden abort"; }
disconnect() { window disconnect "wait-shown close"; }
# The demand script runs in the background, and reports to boxhost's standard error.
close_demand() { window demand "$@" && eventually shows "GPRS: dial on demand"; }
toggle_demand() { close_demand "press ok"; }

shows() { grep -qF "$1" /var/window; }
setting() { printf '%s\n' "$@" >>/var/etc/gprs.conf; }
ping_answered() { ping -c 1 -W "${1:-1}" 192.0.2.1 >/dev/null 2>&1; }
link_carries_ping() { ping_answered 20; }
add_lan_route() { ip link set lo up && ip route add default dev lo; }
only_lan_route() { [ "$(ip route | cut -d' ' -f1-3)" = "default dev lo" ]; }
modem_locked() { ls /var/lock/LCK..* >/dev/null 2>&1; }
dials() { [ "$(grep -c '^> ATD' /var/modem/log)" = "$1" ]; }
interfaces() { [ "$(sed -n 's/^ *\(ppp[0-9]*\):.*/\1/p' /proc/net/dev | xargs)" = "$1" ]; }
# The operator's pppd is in another network namespace.
pppds() {
    count=0
    for pid in $(pidof pppd); do
        [ "$(readlink "/proc/$pid/ns/net")" != "$(readlink /proc/1/ns/net)" ] || count=$((count + 1))
    done
    [ $count = "$1" ]
}
expect_all_down() { expect interfaces "" && expect not modem_locked && expect not pidof chat; }

mount -t tmpfs var /var
cp -a /package/var/. /var
mkdir /var/modem
ln -s /opt/operator.sh /var/modem/operator
echo pap >/var/modem/auth
echo 'gprs * gprs *' >/var/modem/secrets
: >/var/modem/log
fakemodem &
eventually test -e /var/modem/port
port=$(cat /var/modem/port)
setting "DEVICE=$port" APN=internet.example

# shellcheck source-path=SCRIPTDIR source=cases.sh
. /opt/cases.sh
# shellcheck source-path=SCRIPTDIR source=bench.sh
. /opt/bench.sh
# shellcheck source-path=SCRIPTDIR source=soak.sh
. /opt/soak.sh
"$1"
