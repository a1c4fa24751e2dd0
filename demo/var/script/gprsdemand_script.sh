#!/bin/sh
# The demo box's dial-on-demand service: "start" arms it (a watcher that would dial once traffic
# waits), "stop" disarms it. The watcher outlives whoever started it, as on the box, and ends by
# itself once the demand marker is gone, or after DEMO_DEMAND_SECONDS (default 600) so that a
# demo leaves nothing running for long. It reports to its standard output.
set -u

marker=/var/etc/.demandppp
pidfile=/var/run/gprsdemand.pid
lifetime=${DEMO_DEMAND_SECONDS:-600}

running() {
    [ -r "$pidfile" ] && read -r pid < "$pidfile" && kill -0 "$pid" 2> /dev/null
}

keepWatch() {
    ends=$(( $(date +%s) + lifetime ))
    while [ -e "$marker" ] && [ "$(date +%s)" -lt "$ends" ]; do
        sleep 1
    done
    rm -f "$pidfile"
    echo "gprsdemand: dial on demand ended"
}

case ${1:-} in
start)
    mkdir -p /var/run
    if running; then
        echo "gprsdemand: dial on demand is armed already"
        exit 0
    fi
    keepWatch &
    echo $! > "$pidfile"
    echo "gprsdemand: dial on demand armed; GPRS is dialled when traffic waits"
    ;;
stop)
    if running; then
        kill "$pid"
        rm -f "$pidfile"
        echo "gprsdemand: dial on demand disarmed"
    else
        echo "gprsdemand: dial on demand was not armed"
    fi
    ;;
*)
    echo "usage: $0 start|stop" >&2
    exit 2
    ;;
esac
