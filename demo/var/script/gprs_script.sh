#!/bin/sh
# Simulates scripts/gprs_script.sh for the demo: the same messages at a modem's pace, with no
# modem and no pppd. A test compares the two.
#
#   DEMO_FAULT=nosim   the SIM card is missing
#   DEMO_FAULT=nonet   there is no network
#   DEMO_FAULT=hang    the dial gets no answer
#   DEMO_PACE=SECONDS  the pause after each message (default 1)
#
# "faults" prints these DEMO_FAULT values, for make demo to check against.
set -u

faults="nosim nonet hang"
fault=${DEMO_FAULT:-}
address=10.64.37.112
run=/var/run/gprs
line_end='\n'

say() {
    printf "GPRS: %s$line_end" "$1"
    sleep "${DEMO_PACE:-1}"
}
fail() {
    rm -f $run/link
    say "$1"
    exit 1
}
setting() { sed -n "s/^$1=//p" /var/etc/gprs.conf; }

start() {
    # The connect window puts a line feed before each chunk; ours would add a blank line.
    [ -t 1 ] || [ -f /proc/self/fd/1 ] || line_end=''
    case " $faults " in
    *" $fault "*) ;;
    *) [ -z "$fault" ] || { say "the demo knows no DEMO_FAULT=$fault" && fail "it knows $faults"; } ;;
    esac
    if [ -s $run/link ]; then
        say "already connected, address $address"
        return
    fi

    mkdir -p $run
    : >$run/link
    say "checking the modem and the SIM card ..."
    [ "$fault" != nosim ] || fail "no SIM card, or it cannot be read"
    if [ -n "$(setting PIN)" ] && [ ! -e $run/unlocked ]; then
        say "entering the PIN ..."
        : >$run/unlocked
    fi
    say "searching for the network ..."
    [ "$fault" != nonet ] || fail "no network found"
    say "dialling $(setting APN) ..."
    if [ "$fault" = hang ]; then
        sleep 60
        fail "the network does not answer the call"
    fi
    say "logging in ..."
    echo $address >$run/link
    say "connected, address $address"
}

stop() {
    if [ -e $run/link ]; then
        say "hanging up the link ..."
        rm $run/link
        say "disconnected"
    else
        say "no link was up"
    fi
    [ ! -e $run/armed ] || say "dial on demand stays on"
}

case ${1:-} in
start) start ;;
stop) stop ;;
faults) echo "$faults" ;;
*) echo "usage: $0 start|stop|faults" >&2 && exit 2 ;;
esac
