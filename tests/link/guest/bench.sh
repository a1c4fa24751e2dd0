# shellcheck shell=sh disable=SC2154
# The link benchmark, run in the test guest by `make bench-link`. box.sh defines the helpers.

start_window() { connect; }
start_script() { /var/script/gprs_script.sh start >/var/window; }
# The same pppd options and AT commands as the scripts use, in one run of chat.
start_bare() {
    pppd "$port" 115200 nodetach lock modem crtscts noauth noipdefault defaultroute usepeerdns \
        noipv6 noccp novj lcp-echo-interval 3 lcp-echo-failure 4 lcp-echo-adaptive user gprs \
        password gprs connect "chat '' ATE0+CMEE=1 OK AT\&C1 OK AT+CPIN? OK \
        AT+CREG? OK 'AT+CGDCONT=1,\"IP\",\"internet.example\"' OK 'ATD*99***1#' CONNECT '\\c'" \
        >/var/window &
    echo $! >/var/bare.pid
}

milliseconds() { IFS='. ' read -r seconds hundredths _ </proc/uptime && ms=$seconds${hundredths}0; }

# Uses only builtins, since forks would slow the dial down in the emulated guest.
wait_for_default_route() {
    while :; do
        while read -r _ destination _; do
            [ "$destination" != 00000000 ] || return 0
        done </proc/net/route
        # shellcheck disable=SC3045
        read -r -t 0.02 _ <>/var/never
    done
}

bench_first_ping() {
    mkdir /var/run /var/lock
    mkfifo /var/never
    for _ in 1 2 3 4 5 6 7 8 9; do
        for way in bare script window; do
            milliseconds && began=$ms
            start_$way &
            wait_for_default_route
            expect link_carries_ping
            milliseconds && echo $((ms - began)) >>/var/$way.ms
            wait $!
            if [ $way = bare ]; then kill "$(cat /var/bare.pid)"; else disconnect; fi
            eventually not pidof pppd >/dev/null
        done
    done
    for way in bare script window; do
        sort -n /var/$way.ms | xargs echo $way
    done | awk 'NR == 1 { bare = $6 }
        { printf "  %-7s median %d ms (%d to %d), ratio %.2f\n", $1, $6, $2, $10, $6 / bare }'
}
