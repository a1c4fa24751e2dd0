#!/bin/sh
# pppd's connect script: takes the modem on standard input and output from any state to CONNECT.
# Progress, and the reason for a failure, go to standard error, which is pppd's log.
# shellcheck source-path=SCRIPTDIR source=gprs_common.sh
. /var/script/gprs_common.sh
# shellcheck source=gprs_settings.sh
. /var/script/gprs_settings.sh
exec 4>&1 >&2
# No read from the modem may wait for ever. busybox's and bash's read take a timeout. In other
# shells, a read from the modem returns after 0.1 s without a byte, as at the end of a file; pppd's
# line discipline ignores that setting later.
stty min 0 time 1 2>/dev/null || fail "cannot set up the modem's port"
# shellcheck disable=SC3045 # It fails with 2 where read has no -t.
(IFS= read -r -t 1 _ </dev/null) 2>/dev/null
if [ $? = 2 ]; then timeout=''; else timeout='-t 0.1'; fi

# read_piece: sets $text to the modem's next line, up to its line feed. Fails, with the part that
# came in $text, after 0.1 s without a byte. busybox's read -t drops what it read of a line when
# it times out, and its deadline is for the whole line: a line that comes in two pieces, or a
# reader that is not scheduled for 0.1 s, lost its start. So with -t it reads a byte at a time;
# at the line feed, read -n 1 gives nothing.
# shellcheck disable=SC2086,SC2229,SC3045 # $timeout is an option, or nothing; busybox and bash have -n.
read_piece() {
    text=''
    if [ -z "$timeout" ]; then
        IFS= read -r text
        return
    fi
    while IFS= read -r -n 1 $timeout byte; do
        [ -n "$byte" ] || return 0
        text=$text$byte
    done
    return 1
}

# The PIN that was last sent and not accepted. A second line "unconfirmed" says that the SIM
# never gave its verdict; without it, the SIM refused the PIN.
refused_pin=/var/etc/gprs.refused-pin
cr=$(printf '\r')

# exchange SECONDS COMMAND [call|escape]: sends an AT command and prints the modem's lines up to
# the command's final result, which comes last. Fails if there is none within SECONDS. What the
# modem said before is read away first, so that a late line cannot pass for the answer. A busy box
# may still leave a line unread: busybox's read -t gives up when it runs late. Only a call ends in
# CONNECT, BUSY and the like; before it, such a line is an earlier call ending late.
# The command goes out through a builtin, so no process shows it: it may hold the PIN.
# shellcheck disable=SC2086,SC2229 # $timeout is an option, or nothing.
exchange() {
    set -f
    seconds=$1 command=$2 kind=${3:-}
    for _ in 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20; do
        IFS= read -r $timeout _ || break
    done
    case $kind in
    escape) printf %s "$command" >&4 ;;
    *) printf '%s\r' "$command" >&4 ;;
    esac
    read_clock
    deadline=$((now + seconds))
    pending=''
    while [ "$now" -lt "$deadline" ]; do
        # A line ends in CR LF, but a modem may also end one in CR alone.
        if read_piece; then
            text=$pending$text$cr pending=''
        else
            pending=$pending$text text=''
            case $pending in *"$cr") text=$pending pending='' ;; esac
        fi
        IFS=$cr
        # shellcheck disable=SC2086
        set -- $text
        unset IFS
        for line; do
            [ -n "$line" ] || continue
            printf '%s\n' "$line"
            case $kind:$line in
            call:OK) ;; # A data call never ends in OK, so this one is left from before.
            *:OK | *:ERROR | *:"+CME ERROR: "* | call:CONNECT* | call:BUSY | call:"NO CARRIER" | \
                call:"NO ANSWER" | call:"NO DIAL"*) return 0 ;;
            esac
        done
        read_clock
    done
    return 1
}

# ask SECONDS COMMAND [call|escape]: exchange, which sets $answer to the lines, each after a line
# feed, and $result to the final result, or to nothing.
ask() {
    result=''
    answer=$newline$(exchange "$@") && result=${answer##*"$newline"}
}
# said PATTERN: true if one of the lines in $answer begins with what PATTERN matches.
# shellcheck disable=SC2254
said() { case $answer in *"$newline"$1*) ;; *) return 1 ;; esac; }

# E0 turns the echo off, and +CMEE=1 numbers the errors. &C1 lets the carrier line follow the
# carrier, so that pppd's "modem" option notices a drop; a modem that does not know it still dials.
greet_modem() { ask 2 ATE0+CMEE=1 && { ask 2 'AT&C1' || :; }; }

wake_modem() {
    greet_modem && return
    # The greeting may only have cancelled a dial, or the modem is still in data mode.
    ask 2 '+++' escape && ask 5 ATH
    greet_modem || fail "the modem does not answer"
}

# tries_left: sets $tries to the PIN tries that the SIM has left, or to nothing if the modem does
# not say (AT+CPINR is from 3GPP TS 27.007, and not every modem has it).
tries_left() {
    tries=''
    ask 5 'AT+CPINR="SIM PIN"' && said "+CPINR: " || return 0
    tries=${answer#*"$newline+CPINR: "}
    tries=${tries#\"SIM PIN\",}
    tries=${tries#SIM PIN,}
    tries=${tries%%[!0-9]*}
}

# record_pin [unconfirmed]
record_pin() {
    (trap '' TERM && umask 077 && printf '%s\n' "$PIN" ${1+"$1"} >$refused_pin) 2>/dev/null &&
        sync $refused_pin 2>/dev/null
}

# Three wrong PINs lock the SIM. So no PIN is sent twice unless the SIM accepted it: the PIN
# counts as unconfirmed from before it is sent until a fresh AT+CPIN? answers READY, and an abort
# waits for the SIM's answer.
enter_pin() {
    [ -n "$PIN" ] || fail "the SIM needs a PIN, but none is set"
    sent='' verdict=''
    { read -r sent && read -r verdict; } 2>/dev/null <$refused_pin
    if [ "$sent" = "$PIN" ]; then
        [ "$verdict" != unconfirmed ] || pin_unconfirmed
        fail "wrong PIN, not sent again until changed"
    fi
    tries_left
    case $tries in
    0 | 1) fail "only one PIN try is left, so none was sent: enter the PIN in a phone" ;;
    '') say "entering the PIN ..." ;;
    *) say "entering the PIN, tries left: %s ..." "$tries" ;;
    esac
    defer_sigterm
    record_pin unconfirmed || fail "PIN not sent: cannot write to /var/etc"
    result=''
    answer=$newline$(trap '' TERM && exchange 10 "AT+CPIN=\"$PIN\"") &&
        result=${answer##*"$newline"}
    case $result in
    "+CME ERROR: 14") ;; # The SIM was busy, and may not have checked the PIN.
    ERROR | "+CME ERROR: "*)
        record_pin || fail "PIN not sent again: cannot write to /var/etc"
        tries_left
        [ -z "$tries" ] || fail "wrong PIN, the SIM refused it; tries left: %s" "$tries"
        fail "wrong PIN, the SIM refused it"
        ;;
    esac
    # The answer proves nothing alone: a stale OK may stand in for it.
    for _ in 1 2 3 4 5; do
        ask 5 'AT+CPIN?'
        if said "+CPIN: READY"; then
            rm -f $refused_pin
            allow_sigterm
            return
        fi
        said "+CPIN: SIM PUK" && record_pin && fail "wrong PIN, the SIM is locked and needs its PUK"
        said "+CPIN: SIM PIN" && [ "$result" = OK ] && break
        sleep 1 # The SIM is still busy with the PIN.
    done
    pin_unconfirmed
}
pin_unconfirmed() {
    fail "the SIM did not confirm the PIN: check it in a phone, then delete %s" $refused_pin
}

unlock_sim() {
    for _ in 1 2 3 4 5 6 7 8 9 10; do
        ask 5 'AT+CPIN?'
        # An OK without the state is left from the command before.
        [ "$result" != OK ] || said "+CPIN: " || continue
        case $result:$answer in
        *"$newline+CPIN: READY"* | *"$newline+CPIN: SIM PIN2"* | *"$newline+CPIN: SIM PUK2"*)
            return # The second PIN does not guard data.
            ;;
        *"$newline+CPIN: SIM PIN"*) enter_pin && return ;;
        *"$newline+CPIN: SIM PUK"* | "+CME ERROR: 12":*)
            fail "the SIM is locked and needs its PUK"
            ;;
        "+CME ERROR: 14":* | *"$newline+CPIN: NOT READY"*) sleep 1 ;; # The SIM is still starting.
        *"$newline+CPIN: PH-"*) fail "the modem is locked to another SIM" ;;
        ?*:*) fail "no SIM card, or it cannot be read" ;;
        *) fail "the SIM card does not answer" ;;
        esac
    done
    fail "the SIM card does not get ready"
}

wait_for_network() {
    read_clock
    network_deadline=$((now + NETWORK_SECONDS))
    while ask 5 'AT+CREG?'; do
        # Home network or roaming. An unsolicited +CREG: has one number fewer.
        said "+CREG: "[0-9],[15] && return
        read_clock
        [ "$now" -lt "$network_deadline" ] || break
        sleep 1
    done
    case $answer in
    *"$newline+CREG: "[0-9],3*) fail "the network refused the SIM card" ;;
    *"$newline+CREG: "* | *"${newline}ERROR"* | *"$newline+CME ERROR"*) fail "no network found" ;;
    *) fail "the modem stopped answering" ;;
    esac
}

dial() {
    ask 5 "AT+CGDCONT=1,\"IP\",\"$APN\"" || fail "the modem stopped answering"
    [ "$result" = OK ] || fail "the modem did not accept the APN"
    ask 60 "ATD$NUMBER" call || fail "the network does not answer the call"
    case $result in
    CONNECT*) ;;
    BUSY) fail "the line is busy, try again later" ;;
    "NO CARRIER") fail "no carrier, check the APN" ;;
    *) fail "the modem refused to dial" ;;
    esac
}

load_settings
say "checking the modem and the SIM card ..."
wake_modem
unlock_sim
say "searching for the network ..."
wait_for_network
say "dialling %s ..." "$APN"
dial
say "logging in ..."
