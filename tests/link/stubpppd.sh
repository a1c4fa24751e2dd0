#!/bin/sh
# Stands in for pppd where the kernel has no PPP: runs the real connect script on the modem, then
# logs what pppd logs when the link is up. /var/modem/pppd, if there is one, is sourced first.
device=$1
echo $$ >>/var/modem/pppd.pids
# shellcheck source=/dev/null
[ ! -e /var/modem/pppd ] || . /var/modem/pppd
case " $* " in *" demand "*) echo "local  IP address 10.64.64.64" && exec sleep 600 ;; esac
while [ "$1" != connect ]; do shift; done
sh -c "$2" <>"$device" >&0 || exit 8
echo "local  IP address 10.64.37.112"
exec sleep 600
