#!/bin/sh
# pppd's connect script: takes the modem on standard input and output from any state to CONNECT.
# Progress, and the reason for a failure, go to standard error, which is pppd's log.
# shellcheck source-path=SCRIPTDIR source=gprs_common.sh
. /var/script/gprs_common.sh
# shellcheck source=gprs_settings.sh
. /var/script/gprs_settings.sh
exec 4>&1 >&2

refused_pin=/var/etc/gprs.refused-pin
chat=chat
call_failures=''

# ask SECONDS COMMAND EXPECTED...: sends an AT command and waits for each expected text in turn,
# or for an error. Sets $answer to all that the modem said. chat reads its script from a pipe
# and logs nothing, since the command may hold the PIN.
ask() {
    seconds=$1 dialogue="'' '$2'"
    shift 2
    for expected; do dialogue="$dialogue '$expected' '\\c'"; done
    answer=$($chat -e -S -t "$seconds" -f /proc/self/fd/5 2>&1 >&4 5<<END
REPORT ERROR ABORT ERROR $call_failures
$dialogue
END
    )
}
answered() { case $answer in *"$1"*) ;; *) return 1 ;; esac; }

# E0 turns the echo off, so that no setting is mistaken for an answer. +CMEE=1 numbers the errors.
greet_modem() { ask 2 ATE0+CMEE=1 OK || answered ERROR; }

wake_modem() {
    greet_modem && return
    # The greeting may only have cancelled a dial, or the modem is still in data mode.
    ask 2 '+++\c' OK && ask 5 ATH OK
    greet_modem || fail "the modem does not answer"
}

# Three wrong PINs lock the SIM. So the PIN counts as refused from before it is sent until the
# SIM has accepted it, and an abort waits for the SIM's answer.
enter_pin() {
    [ -n "$PIN" ] || fail "the SIM needs a PIN, but none is set"
    unset refused
    read -r refused 2>/dev/null <$refused_pin
    case ${refused:-} in "$PIN") fail "wrong PIN, not sent again until changed" ;; esac

    say "entering the PIN ..."
    defer_sigterm
    if ! (trap '' TERM && umask 077 && cat >$refused_pin) 2>/dev/null <<END; then
$PIN
END
        fail "PIN not sent: cannot write to /var/etc"
    fi
    sync $refused_pin 2>/dev/null
    chat="setsid chat"
    ask 8 "AT+CPIN=\"$PIN\"" '\nOK' # An unsolicited line may have an OK in its text.
    confirmed=$?
    chat=chat
    answered "ERROR: 14" && fail "the SIM was too busy to confirm the PIN"
    if answered ERROR || answered "+CPIN: SIM"; then fail "wrong PIN, the SIM refused it"; fi
    [ $confirmed = 0 ] || fail "the SIM did not confirm the PIN"
    rm -f $refused_pin
    allow_sigterm
}

unlock_sim() {
    for _ in 1 2 3 4 5 6 7 8 9 10; do
        ask 5 'AT+CPIN?' +CPIN: OK
        case $answer in
        *": READY"* | *"SIM PIN2"* | *"SIM PUK2"*) return ;; # The second PIN does not guard data.
        *"+CPIN: SIM PIN"*) enter_pin && return ;;
        *PUK* | *"ERROR: 12"*) fail "the SIM is locked and needs its PUK" ;;
        *"ERROR: 14"* | *"NOT READY"*) sleep 1 ;; # The SIM is still starting.
        *"+CPIN: PH-"*) fail "the modem is locked to another SIM" ;;
        *ERROR* | *"NOT INSERTED"*) fail "no SIM card, or it cannot be read" ;;
        *) fail "the modem does not answer" ;;
        esac
    done
    fail "the SIM card does not get ready"
}

wait_for_network() {
    read_clock
    deadline=$((now + NETWORK_SECONDS))
    while ask 5 'AT+CREG?' +CREG: OK; true; do
        case $answer in *"+CREG: "?,[15]*) return ;; esac # Home network or roaming.
        read_clock
        [ "$now" -lt "$deadline" ] || break
        sleep 1
    done
    case $answer in
    *"+CREG: "?,3*) fail "the network refused the SIM card" ;;
    *+CREG:* | *ERROR*) fail "no network found" ;;
    *) fail "the modem does not answer" ;;
    esac
}

dial() {
    ask 5 "AT+CGDCONT=1,\"IP\",\"$APN\"" OK || fail "the modem did not accept the APN"
    # Before this point such a line is only the previous call ending late.
    call_failures="ABORT BUSY ABORT 'NO CARRIER' ABORT 'NO DIAL' ABORT 'NO ANSWER'"
    ask 60 "ATD$NUMBER" CONNECT && return
    answered BUSY && fail "the line is busy, try again later"
    answered "NO CARRIER" && fail "no carrier, check the APN"
    answered ERROR && fail "the modem refused to dial"
    fail "the network does not answer the call"
}

load_settings
command -v chat >/dev/null || fail "chat is not installed"
say "checking the modem and the SIM card ..."
wake_modem
unlock_sim
say "searching for the network ..."
wait_for_network
say "dialling $APN ..."
dial
say "logging in ..."
