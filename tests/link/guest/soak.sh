# shellcheck shell=sh disable=SC2154
# The soak, run in the test guest by `make soak`: many rounds of a dial, each checked for what it
# left behind. box.sh defines the helpers.

soak_rounds=30

uptime_ms() { IFS='. ' read -r seconds hundredths _ </proc/uptime && ms=$seconds${hundredths}0; }

# Sets $left to what a finished round must not leave: processes other than the modem, locks, the
# scripts' pid and state files, ppp interfaces, and routes other than the LAN's. Builtins only,
# so that the shell itself starts nothing that could be counted.
find_leftovers() {
    left=''
    for directory in /proc/[0-9]*; do
        pid=${directory#/proc/}
        [ "$pid" != 1 ] || continue
        read -r command 2>/dev/null <"$directory/comm" || continue
        [ "$command" = fakemodem ] || left="$left process:$pid:$command"
    done
    for file in /var/lock/LCK..* /var/run/gprs/daemon /var/run/gprs/pppd /var/run/gprs/address \
        /var/run/gprs/login /var/run/gprs/lock-* /var/run/ppp*.pid; do
        [ ! -e "$file" ] || left="$left file:$file"
    done
    while read -r name _; do
        case $name in ppp*) left="$left interface:${name%:}" ;; esac
    done </proc/net/dev
    while read -r device destination _; do
        [ "$device:$destination" = lo:00000000 ] || [ "$device" = Iface ] ||
            left="$left route:$device:$destination"
    done </proc/net/route
}
expect_nothing_left() {
    find_leftovers
    [ -z "$left" ] || fail "round $round left:$left"
}

# descriptors_of COMMAND: sets $descriptors to the open descriptors of each COMMAND process.
descriptors_of() {
    descriptors=''
    for directory in /proc/[0-9]*; do
        read -r command 2>/dev/null <"$directory/comm" || continue
        [ "$command" = "$1" ] || continue
        count=0
        for _ in "$directory"/fd/*; do count=$((count + 1)); done
        descriptors="$descriptors $count"
    done
}

# rounds WHAT ROUND: runs the function ROUND $soak_rounds times, each followed by the count of what
# is left, and says how long that took.
rounds() {
    uptime_ms && began=$ms
    round=1
    while [ $round -le $soak_rounds ]; do
        "$2"
        eventually not pidof pppd >/dev/null
        expect_nothing_left
        round=$((round + 1))
    done
    uptime_ms && echo "  $soak_rounds rounds of $1: $(((ms - began) / 1000)) s"
}

# Also keeps the fastest dial, in $fastest (ms).
connect_ping_disconnect() {
    uptime_ms && dial_began=$ms
    connect
    uptime_ms && dial_ms=$((ms - dial_began))
    if [ -z "$fastest" ] || [ "$dial_ms" -lt "$fastest" ]; then fastest=$dial_ms; fi
    expect shows "GPRS: connected, address 10.0.0.2"
    expect link_carries_ping
    disconnect
    expect shows "GPRS: disconnected"
}

# Red at a moment within the fastest dial. A second after the stop has ended, while the window
# still runs, boxhost's descriptors are the same in each round.
red_during_dial() {
    : >/var/window
    # shellcheck disable=SC3028 # busybox sh has it.
    window connect "sleep $((RANDOM % fastest))" "press red" "sleep 4000" &
    eventually stop_has_run
    eventually not pidof gprs_script.sh >/dev/null
    sleep 1
    descriptors_of boxhost
    wait $! || fail "round $round: the connect window failed"
    [ -n "$first_descriptors" ] || first_descriptors=$descriptors
    [ "$descriptors" = "$first_descriptors" ] ||
        fail "round $round: boxhost had descriptors$descriptors, not$first_descriptors"
}
stop_has_run() { shows "GPRS: disconnected" || shows "GPRS: no link was up"; }

soak() {
    add_lan_route
    fastest='' first_descriptors=''
    rounds "connect, ping, disconnect" connect_ping_disconnect
    echo "  the fastest dial took $fastest ms"
    rounds "red during the dial" red_during_dial
    echo "  boxhost's descriptors after each stop:$first_descriptors"
    connect
    expect link_carries_ping
    echo "  nothing was left, and the next dial pinged"
}
