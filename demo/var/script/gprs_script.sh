#!/bin/sh
# The demo box's GPRS link: plays, at a modem's pace, what the box's own script does when it
# dials a mobile data connection over PPP. "start" checks the modem, enters the PIN, waits for
# the network, dials and negotiates PPP, then ends; "stop" hangs up.
#
#   DEMO_FAULT=nosim   the SIM card is missing
#   DEMO_FAULT=nonet   no network can be found
#   DEMO_FAULT=hang    the dial never gets an answer: "start" never ends
#   DEMO_PACE=SECONDS  the pause between two messages (default 1)
# "faults" prints the DEMO_FAULT values it knows, for make demo to check against.
set -u

knownFaults="nosim nonet hang"

conf=/var/etc/gprs.conf
[ -r "$conf" ] && . "$conf"
device=${DEVICE:-/dev/ttyS0}
apn=${APN:-internet}
number=${NUMBER:-*99#}
pace=${DEMO_PACE:-1}
fault=${DEMO_FAULT:-}
state=/var/run/gprs.state

# Each message is written on its own, and the pause keeps two messages from arriving as one
# piece. Into a pipe (the window reading the script) without a line break, since the windows
# start every piece of output on a line of its own; anywhere else (a terminal, boxhost's output
# log) as a line.
say() {
    if [ -p /dev/stdout ]; then
        printf '%s' "$*"
    else
        printf '%s\n' "$*"
    fi
    sleep "$pace"
}

checkFault() {
    [ -n "$fault" ] || return 0
    case " $knownFaults " in
    *" $fault "*) ;;
    *)
        say "GPRS: the demo knows no DEMO_FAULT=$fault"
        say "GPRS: it knows $knownFaults"
        exit 2
        ;;
    esac
}

dial() {
    mkdir -p /var/run
    echo dialling > "$state"
    say "GPRS: opening the modem on $device"
    say "AT: the modem answers OK"
    say "ATI: GSM/GPRS modem, firmware 3.10"
    if [ "$fault" = nosim ]; then
        say "AT+CPIN?: +CME ERROR: SIM not inserted"
        rm -f "$state"
        say "GPRS: no SIM card, giving up"
        exit 1
    fi
    say "AT+CPIN?: SIM PIN required"
    say "AT+CPIN=****: PIN accepted"
    say "AT+CREG?: searching for a network ..."
    if [ "$fault" = nonet ]; then
        for _ in 1 2 3; do
            say "AT+CREG?: still searching, no network in reach"
        done
        rm -f "$state"
        say "GPRS: no network found, giving up"
        exit 1
    fi
    say "AT+CREG?: registered on the home network"
    say "AT+CSQ: signal strength 18 of 31"
    say "AT+CGDCONT=1,\"IP\",\"$apn\": OK"
    say "ATD$number: dialling ..."
    if [ "$fault" = hang ]; then
        say "ATD: waiting for the network to answer ..."
        while :; do
            sleep 5
        done
    fi
    say "CONNECT 115200"
    say "pppd: PPP started on $device"
    say "LCP: link configured (asyncmap 0x0, magic 0x5a3c1e27)"
    say "PAP: authentication succeeded"
    say "IPCP: negotiating the addresses ..."
    say "local  IP address 10.64.37.112"
    say "remote IP address 10.64.64.64"
    say "primary   DNS address 10.11.12.13"
    say "secondary DNS address 10.11.12.14"
    echo "connected $(date +%s)" > "$state"
    say "connected"
}

hangUp() {
    say "GPRS: hanging up the link ..."
    read -r was since 2> /dev/null < "$state" || was=down
    case $was in
    connected)
        say "LCP: terminate request sent"
        say "LCP: link terminated after $(( $(date +%s) - ${since:-0} )) seconds"
        say "pppd: ppp0 is down"
        ;;
    dialling)
        say "GPRS: the dial is cancelled"
        ;;
    *)
        say "GPRS: no link was up"
        ;;
    esac
    rm -f "$state"
    say "ATH: the modem hung up"
    say "GPRS: disconnected"
}

case ${1:-} in
start)
    checkFault
    dial
    ;;
stop) hangUp ;;
faults) echo "$knownFaults" ;;
*)
    echo "usage: $0 start|stop|faults" >&2
    exit 2
    ;;
esac
