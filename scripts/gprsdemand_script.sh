#!/bin/sh
# Arms (start) or disarms (stop) dial on demand. The demand window runs this on every close,
# changed or not, so both are safe to repeat and neither touches a link dialled by hand.
# shellcheck source-path=SCRIPTDIR source=gprs_common.sh
. /var/script/gprs_common.sh

start() {
    lock
    : >$run/armed
    if ! link_running; then
        forget_link # A power cut may have left the modem locked.
        start_link demand
        unlock
        follow_link armed
        return
    fi
    unlock
    case $mode in
    demand) say "dial on demand is armed already" ;;
    manual) say "dial on demand follows the current link" ;;
    esac
}

stop() {
    lock
    rm -f $run/armed
    if link_running && [ "$mode" = demand ]; then
        stop_link || fail "pppd does not exit, even when killed"
    fi
    unlock
    say "dial on demand is off"
}

case ${1:-} in
start) start ;;
stop) stop ;;
*) echo "usage: $0 start|stop" >&2 && exit 2 ;;
esac
