#!/bin/sh
# Simulates scripts/gprsdemand_script.sh for the demo: the same messages, and no process.
run=/var/run/gprs
mkdir -p $run
# shellcheck source-path=SCRIPTDIR source=../../../scripts/gprs_messages.sh
. /var/script/gprs_messages.sh

case ${1:-} in
start)
    if [ -e $run/link ]; then
        say "dial on demand follows the current link"
    elif [ -e $run/armed ]; then
        say "dial on demand is armed already"
    else
        say "dial on demand armed"
    fi
    : >$run/armed
    ;;
stop)
    rm -f $run/armed
    say "dial on demand is off"
    ;;
*) echo "usage: $0 start|stop" >&2 && exit 2 ;;
esac
