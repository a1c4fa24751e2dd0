#!/bin/sh
# operator.sh PORT: the operator's end of a call, a real pppd in its own network namespace.
# It asks for the login in /var/modem/secrets, by the protocol named in /var/modem/auth.
# 192.0.2.1 stands for the internet: only a default route leads there.
[ $# = 2 ] || exec unshare --mount --net "$0" "$1" inside

mount -t tmpfs etc /etc
mount -t tmpfs run /var/run
mkdir /etc/ppp
auth=$(cat /var/modem/auth)
cp /var/modem/secrets "/etc/ppp/$auth-secrets"
ip link set lo up
ip address add 192.0.2.1/32 dev lo
exec pppd "$1" nodetach local silent "require-$auth" name operator 10.0.0.1:10.0.0.2 \
    ms-dns 192.0.2.53 ms-dns 192.0.2.54 noccp noipv6 logfile /var/modem/operator.log \
    </dev/null >/dev/null 2>&1
