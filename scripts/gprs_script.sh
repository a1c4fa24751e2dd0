#!/bin/sh
# Connects (start) or disconnects (stop) the GPRS link. /var/etc/gprs.conf holds the settings.
# shellcheck source-path=SCRIPTDIR source=gprs_common.sh
. /var/script/gprs_common.sh
# shellcheck source=gprs_settings.sh
. /var/script/gprs_settings.sh

start() {
    # The connect window puts a line feed before each chunk; ours would add a blank line.
    [ -t 1 ] || [ -f /proc/self/fd/1 ] || line_end=''
    lock
    # The address is there while the link is up. A dead link loses it when pppd notices.
    if link_running && alive "$pppd" && read -r address 2>/dev/null <$run/address; then
        say "already connected, address %s" "$address"
        unlock
        return
    fi
    load_settings
    # This replaces a pppd that waits for traffic, or a dial whose window was closed.
    stop_link || fail "the previous pppd does not exit"
    start_link manual
    unlock
    follow_link up
}

stop() {
    trap : PIPE # Hang up even if nobody reads the messages.
    lock
    hanging_up=''
    if link_running && { [ "$mode" = manual ] || [ -e $run/address ]; }; then
        say "hanging up the link ..."
        hanging_up=1
    fi
    stop_link || fail "pppd does not exit, even when killed"
    if [ -n "$hanging_up" ]; then
        say "disconnected"
    else
        say "no link was up"
    fi
    if [ -e $run/armed ]; then
        load_settings # Says why, if it cannot be armed again.
        start_link demand
        say "dial on demand stays on"
    fi
    unlock
}

case ${1:-} in
start) start ;;
stop) stop ;;
*) echo "usage: $0 start|stop" >&2 && exit 2 ;;
esac
