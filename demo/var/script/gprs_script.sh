#!/bin/sh
# Simulates scripts/gprs_script.sh for the demo: the same messages at a modem's pace, with no
# modem and no pppd, in the same languages. A test compares the two.
#
#   DEMO_FAULT=nosim   the SIM card is missing
#   DEMO_FAULT=nonet   there is no network
#   DEMO_FAULT=hang    the dial gets no answer
#   DEMO_PACE=SECONDS  the pause after each message (default 1)
#
# "faults" prints these DEMO_FAULT values, for make demo to check against.
set -u

faults="nosim nonet hang"
# make demo asks on the machine itself, so this touches nothing in /var.
if [ "${1:-}" = faults ]; then
    echo "$faults"
    exit
fi
fault=${DEMO_FAULT:-}
address=10.64.37.112
run=/var/run/gprs
# shellcheck source-path=SCRIPTDIR source=../../../scripts/gprs_messages.sh
. /var/script/gprs_messages.sh

# tell TEXT [VALUE...]: says it as the real scripts do, then waits as a modem would.
tell() {
    say "$@"
    sleep "${DEMO_PACE:-1}"
}
give_up() {
    rm -f $run/link
    tell "$@"
    exit 1
}
setting() { sed -n "s/^$1=//p" /var/etc/gprs.conf; }

start() {
    # The connect window puts a line feed before each chunk; ours would add a blank line.
    [ -t 1 ] || [ -f /proc/self/fd/1 ] || line_end=''
    case " $faults " in
    *" $fault "*) ;;
    *) [ -z "$fault" ] || { tell "the demo knows no DEMO_FAULT=%s" "$fault" && give_up "it knows %s" "$faults"; } ;;
    esac
    if [ -s $run/link ]; then
        tell "already connected, address %s" "$address"
        return
    fi

    mkdir -p $run
    : >$run/link
    tell "checking the modem and the SIM card ..."
    [ "$fault" != nosim ] || give_up "no SIM card, or it cannot be read"
    if [ -n "$(setting PIN)" ] && [ ! -e $run/unlocked ]; then
        tell "entering the PIN ..."
        : >$run/unlocked
    fi
    tell "searching for the network ..."
    [ "$fault" != nonet ] || give_up "no network found"
    tell "dialling %s ..." "$(setting APN)"
    if [ "$fault" = hang ]; then
        sleep 60
        give_up "the network does not answer the call"
    fi
    tell "logging in ..."
    echo $address >$run/link
    tell "connected, address %s" "$address"
}

stop() {
    if [ -e $run/link ]; then
        tell "hanging up the link ..."
        rm $run/link
        tell "disconnected"
    else
        tell "no link was up"
    fi
    [ ! -e $run/armed ] || tell "dial on demand stays on"
}

case ${1:-} in
start) start ;;
stop) stop ;;
*) echo "usage: $0 start|stop|faults" >&2 && exit 2 ;;
esac
