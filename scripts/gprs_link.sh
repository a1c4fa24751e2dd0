#!/bin/sh
# gprs_link.sh manual|demand: the daemon behind the link, started by start_link. It runs pppd and
# reads its log for the link's state, because pppd's own hooks would have to live in /etc/ppp.
# shellcheck source-path=SCRIPTDIR source=gprs_common.sh
. /var/script/gprs_common.sh
# shellcheck source=gprs_settings.sh
. /var/script/gprs_settings.sh

link_mode=$1
resolv_conf=/var/etc/gprs.resolv.conf

# The login goes through a file, since anyone can read a command line.
write_login() (
    umask 077
    sed 's/[\\"]/\\&/g; s/ /&"/; s/$/"/' >$run/login <<END
user $PPP_USER
password $PPP_PASSWORD
END
)

run_pppd() {
    # Echo requests notice a far end that stops answering but leaves the carrier up. Adaptive:
    # only when nothing else came from it, since traffic costs money.
    [ "$LCP_ECHO_INTERVAL" = 0 ] || set -- lcp-echo-interval "$LCP_ECHO_INTERVAL" \
        lcp-echo-failure "$LCP_ECHO_FAILURE" lcp-echo-adaptive "$@"
    # Only the debug log names the address and the DNS servers of a dial on demand.
    pppd "$DEVICE" "$BAUD" file $run/login connect "exec /var/script/gprs_dial.sh" \
        nodetach logfd 1 debug hide-password lock modem crtscts \
        noauth noipdefault defaultroute replacedefaultroute usepeerdns noipv6 noccp novj \
        lcp-max-terminate 1 "$@" 2>&1 &
    identify $! && echo "$identity" >$run/pppd
    wait $!
    echo "pppd exited with status $?"
}

# field NAME: sets $value to what follows "<NAME " in the packet that pppd logged as $line.
field() {
    case $line in *"<$1 "*) ;; *) return 1 ;; esac
    value=${line#*"<$1 "}
    value=${value%%>*}
}

save_dns_servers() {
    servers=''
    for name in ms-dns1 ms-dns2; do
        field $name && [ "$value" != 0.0.0.0 ] && servers="${servers}nameserver $value$newline"
    done
    [ -z "$servers" ] || printf %s "$servers" >$resolv_conf
}

link_is_up() {
    echo "$address" >$run/address
    say "connected, address %s" "$address"
    tell_state up
}

explain_exit() {
    case $1 in
    4) say "the kernel has no PPP support" ;;
    6) say "another program is using the modem" ;;
    7) say "cannot open the modem at %s" "$DEVICE" ;;
    8) ;; # gprs_dial.sh has said why.
    15) say "the network stopped answering" ;;
    16) say "the modem lost the carrier" ;;
    0 | 10) say "the network closed the connection" ;;
    127) say "pppd is not installed" ;;
    *) say "pppd failed, see %s" "$run/log" ;;
    esac
}

watch_pppd() {
    trap '' TERM # Reads on until pppd has hung up.
    address='' explained=''
    while read -r line; do
        case $line in
        "rcvd [IPCP ConfAck "*)
            field addr && address=$value
            save_dns_servers
            [ "$link_mode" = manual ] || link_is_up
            continue
            ;;
        "sent ["* | "rcvd ["*) continue ;;
        "Starting link") rotate_log && exec >>$run/log ;;
        esac
        printf '%s\n' "$line"
        case $link_mode:$line in
        "manual:local  IP address "*) address=${line##* } && link_is_up ;;
        "demand:local  IP address "*) say "dial on demand armed" && tell_state armed ;;
        *:"Connect time "* | *:"Connection terminated"*) rm -f $run/address ;;
        *:*"AP authentication failed") say "the login was refused" && explained=1 ;;
        *:"LCP: timeout sending Config-Requests") say "the network did not answer" && explained=1 ;;
        # After this, pppd drops DTR and may then exit as if the modem had hung up.
        manual:"Serial link appears to be disconnected.")
            say "the network stopped answering" && explained=1
            ;;
        *:"pppd exited with status "*)
            [ -n "$explained" ] || explain_exit "${line##* }"
            return
            ;;
        esac
    done
    say "the link was stopped"
}

cd / || exit
load_settings
write_login || fail "cannot write to %s" "$run"

trap exit TERM # The shell runs this once the pipeline has finished.
if [ "$link_mode" = manual ]; then
    run_pppd nopersist | watch_pppd
else
    # Without any server a lookup sends no packet, and so would never dial. This is the address
    # that pppd gives its peer until it knows the real one.
    [ -s $resolv_conf ] || echo "nameserver 10.112.112.112" >$resolv_conf
    run_pppd demand idle "$IDLE_SECONDS" holdoff 15 maxfail 0 ktune | watch_pppd
fi

# A manual link that failed or dropped hands over to dial on demand.
lock
kill -TERM -$$ # A killed pppd leaves its dial running. The lock defers our own SIGTERM.
forget_link
if [ "$link_mode" = manual ] && [ -e $run/armed ]; then
    start_link demand
fi
unlock
