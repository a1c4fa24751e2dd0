# shellcheck shell=sh disable=SC2016,SC2154
# The cases of the test guest: the real plugins, the packaged scripts and a real pppd at each end.
# box.sh defines the helpers.

test_connect_ping_disconnect() {
    setting PIN=4711 "PPP_USER=the viewer" 'PPP_PASSWORD=a "b\ #c $(d)'
    echo chap >/var/modem/auth
    printf '%s\n' '"the viewer" * "a \"b\\ #c $(d)" *' >/var/modem/secrets
    echo "+CPIN: SIM PIN" >/var/modem/sim
    add_lan_route

    connect
    expect shows "GPRS: connected, address 10.0.0.2"
    expect link_carries_ping
    expect test "$(xargs </var/etc/gprs.resolv.conf)" = "nameserver 192.0.2.53 nameserver 192.0.2.54"
    expect not grep -e 4711 -e '#c' /var/window /var/run/gprs/log /proc/[0-9]*/cmdline -s

    connect
    expect shows "GPRS: already connected, address 10.0.0.2"
    close_demand # Unchecked and unchanged.
    expect link_carries_ping
    expect dials 1

    disconnect
    expect shows "GPRS: disconnected"
    expect_all_down
    expect only_lan_route
}

test_abort_and_close_mid_dial_then_redial() {
    echo - >/var/modem/dial
    window connect "wait-text dialling" "press red"
    expect shows "GPRS: disconnected"
    expect_all_down
    expect pppds 0

    window connect "wait-text dialling"
    window connect "wait-text dialling"
    expect pppds 1
    eventually grep -q "dialling" /var/run/gprs/log
    disconnect
    expect_all_down

    rm /var/modem/dial
    connect
    expect link_carries_ping
}

# The host's language reaches gprs_dial.sh through pppd, and the daemon that outlives the window.
# The setting comes before it.
test_language_of_the_host_and_of_the_settings() {
    LANGUAGE=fr connect
    expect shows "GPRS: vérification du modem et de la carte SIM ..."
    expect shows "GPRS: connecté, adresse 10.0.0.2"
    LANGUAGE=fr disconnect
    expect shows "GPRS: déconnecté"

    setting LANGUAGE=de
    LANGUAGE=fr connect
    expect shows "GPRS: Modem und SIM-Karte werden geprüft ..."
    expect shows "GPRS: wähle internet.example ..."
    expect shows "GPRS: verbunden, Adresse 10.0.0.2"
    expect link_carries_ping
    disconnect
    expect shows "GPRS: Verbindung wird getrennt ..."
    expect shows "GPRS: Verbindung getrennt"
    expect_all_down
}

test_refused_login() {
    setting PPP_USER=viewer PPP_PASSWORD=mistyped
    connect
    expect shows "GPRS: the login was refused"
    expect not grep mistyped /var/window /var/run/gprs/log
    expect_all_down
    expect dials 1
}

test_demand_dials_on_traffic_and_hangs_up_when_idle() {
    setting IDLE_SECONDS=4
    add_lan_route
    toggle_demand
    expect shows "dial on demand armed"
    close_demand # Checked and unchanged.
    expect pppds 1
    expect dials 0

    eventually ping_answered
    expect grep -q 192.0.2.53 /var/etc/gprs.resolv.conf
    eventually not modem_locked
    expect grep -q "lack of activity" /var/run/gprs/log
    eventually ping_answered

    toggle_demand
    expect_all_down
    expect only_lan_route
    expect pppds 0
}

test_connect_and_disconnect_while_armed() {
    /var/script/gprsdemand_script.sh start >/var/window &
    /var/script/gprsdemand_script.sh start >>/var/window
    wait $!
    expect pppds 1

    connect
    expect shows "GPRS: connected, address 10.0.0.2"
    expect interfaces ppp0
    expect link_carries_ping
    disconnect
    expect shows "GPRS: disconnected"
    expect not modem_locked

    eventually ping_answered # It is armed again.
    expect dials 2
    connect
    expect shows "GPRS: already connected, address 10.0.0.2"
    disconnect
    expect not modem_locked
    eventually interfaces ppp0
    expect pppds 1
}

# check_owner_script START: with a script as owners write them, whose stop waits for pppd, the link
# outlives green and red does not hang.
check_owner_script() {
    mkdir /var/run /var/lock
    cat >/var/script/gprs_script.sh <<END
#!/bin/sh
dial() {
    exec pppd $port lock noauth noipdefault defaultroute user gprs password gprs linkname owner \\
        logfile /var/owner.log connect "chat SAY 'modem is dialling' '' ATD*99# CONNECT '\\c' 2>&3" \\
        "\$@"
}
case \$1 in
start) $1 ;;
stop)
    read -r pid </var/run/ppp-owner.pid || exit
    kill \$pid
    while kill -0 \$pid 2>/dev/null; do sleep 1; done
    ;;
esac
END
    connect
    eventually ping_answered
    disconnect
    expect_all_down

    echo - >/var/modem/dial
    window connect "wait-text modem is dialling" "press red"
    eventually pppds 0
    expect not modem_locked
}

test_owner_script_with_updetach() {
    check_owner_script "(dial updetach) 3>&1"
}

test_owner_script_with_nodetach_in_the_background() {
    check_owner_script "dial nodetach 3>&1 & until ip route | grep -q default; do sleep 1; done"
}

# The quirks of real modems, one at a time and all at once: each round dials with a PIN and
# pings, and the SIM sees the PIN once.
test_quirky_modems_dial_and_ping() {
    setting PIN=4711
    all="double-ok echo unsolicited slow-sim tries"
    for quirks in $all "$all"; do
        for quirk in $quirks; do echo 3 >"/var/modem/$quirk"; done
        echo "+CPIN: SIM PIN" >/var/modem/sim
        connect
        expect shows "GPRS: connected, address 10.0.0.2"
        expect link_carries_ping
        disconnect
        expect_all_down
        for quirk in $quirks; do rm "/var/modem/$quirk"; done
    done
    expect [ "$(grep -c '^> AT+CPIN=' /var/modem/log)" = 6 ]
}

# seconds_since UPTIME: sets $seconds.
seconds_since() { read -r now _ </proc/uptime && seconds=$((${now%.*} - ${1%.*})); }
kill_far_end() { read -r killed _ </proc/uptime && kill -KILL "$(cat /var/modem/operator.pid)"; }

# A far end that stops answering ends a manual link as a hang-up does, and leaves nothing behind.
test_dead_far_end_ends_a_manual_link() {
    add_lan_route
    connect
    expect link_carries_ping
    kill_far_end
    eventually grep -q "Serial link appears to be disconnected" /var/run/gprs/log
    seconds_since "$killed" && echo "  a dead far end: noticed after $seconds s"
    eventually pppds 0
    seconds_since "$killed" && echo "  a dead far end: all cleaned up after $seconds s"
    expect grep -q "GPRS: the network stopped answering" /var/run/gprs/log
    expect_all_down
    expect only_lan_route
    connect
    expect shows "GPRS: connected, address 10.0.0.2"
    expect link_carries_ping
}

# Demand, armed while a manual link is up, leaves that link alone and takes over when it drops.
test_demand_takes_over_a_dropped_link() {
    add_lan_route
    connect
    expect link_carries_ping
    echo 3 >/var/modem/drop
    toggle_demand
    eventually grep -q "carrier dropped" /var/modem/log
    rm /var/modem/drop
    eventually grep -q "dial on demand armed" /var/run/gprs/log
    eventually ping_answered
    expect dials 2
}

# A far end that dies under a link dialled on demand frees the modem, and the next traffic dials.
test_demand_redials_after_a_dead_far_end() {
    add_lan_route
    toggle_demand
    eventually ping_answered
    kill_far_end
    eventually not modem_locked
    expect pppds 1
    eventually ping_answered
    expect dials 2
}

test_silent_far_end() {
    : >/var/modem/far-silent
    connect
    expect shows "GPRS: the network did not answer"
    expect_all_down
    rm /var/modem/far-silent
    connect
    expect link_carries_ping
}
