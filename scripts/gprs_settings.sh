# shellcheck shell=sh disable=SC2034
# Reads /var/etc/gprs.conf. The file is parsed, never run, and no message quotes from it, since
# any line may hold a secret.

load_settings() {
    conf=/var/etc/gprs.conf
    # A variable inherited from the environment would be exported with its new value.
    unset PIN PPP_PASSWORD line value
    DEVICE='' APN='' PIN='' BAUD=115200 NUMBER='*99***1#' IDLE_SECONDS=120 NETWORK_SECONDS=60
    # A link that stops passing data is given up once 4 echo requests, 3 s apart, have found no
    # answer: within 30 s, and long enough for the slowest round trips of GPRS.
    LCP_ECHO_INTERVAL=3 LCP_ECHO_FAILURE=4
    # Most modems insist on a login even where the operator checks none.
    PPP_USER=gprs PPP_PASSWORD=gprs

    [ -r $conf ] || fail "cannot read %s" "$conf"
    line_number=0
    while read -r line || [ -n "$line" ]; do
        line_number=$((line_number + 1))
        line=${line%[[:cntrl:]]} # the CR of a DOS line end
        case $line in '' | '#'*) continue ;; esac
        value=${line#*=}
        # Spaces around a value are not part of it. Quotes keep those inside them.
        value=${value#"${value%%[![:space:]]*}"}
        value=${value%"${value##*[![:space:]]}"}
        case $value in \"*\" | \'*\') value=${value#?} && value=${value%?} ;; esac
        case $line in
        DEVICE=* | APN=* | PIN=* | PPP_USER=* | PPP_PASSWORD=* | BAUD=* | NUMBER=* | \
            IDLE_SECONDS=* | NETWORK_SECONDS=* | LCP_ECHO_INTERVAL=* | LCP_ECHO_FAILURE=*)
            [ -z "$value" ] || eval "${line%%=*}=\$value"
            ;;
        LANGUAGE=*) # gprs_messages.sh has chosen the language already.
            case $value in *[!A-Za-z_]*) fail "gprs.conf: LANGUAGE must be a code such as de" ;; esac
            ;;
        *) fail "gprs.conf: line %s is no known setting" "$line_number" ;;
        esac
    done <$conf

    # These values become pppd's arguments and parts of AT commands.
    case $DEVICE in
    '') fail "gprs.conf: DEVICE is not set" ;;
    *[!A-Za-z0-9/_.:-]*) fail "gprs.conf: DEVICE must be a path in /dev" ;;
    /dev/?*) ;;
    *) fail "gprs.conf: DEVICE must be a path in /dev" ;;
    esac
    case $APN in
    '') fail "gprs.conf: APN is not set" ;;
    *[!A-Za-z0-9_.-]*) fail "gprs.conf: APN must be like a host name" ;;
    esac
    case $PIN in
    *[!0-9]* | ? | ?? | ??? | ?????????*) fail "gprs.conf: PIN must be 4 to 8 digits" ;;
    esac
    case $NUMBER in *[!0-9*#+]*) fail "gprs.conf: NUMBER must be digits, *, # or +" ;; esac
    case $BAUD in
    9600 | 19200 | 38400 | 57600 | 115200 | 230400 | 460800 | 921600) ;;
    *) fail "gprs.conf: BAUD must be a standard rate" ;;
    esac
    check_seconds IDLE_SECONDS "$IDLE_SECONDS"
    check_seconds NETWORK_SECONDS "$NETWORK_SECONDS"
    [ "$LCP_ECHO_INTERVAL" = 0 ] || check_seconds LCP_ECHO_INTERVAL "$LCP_ECHO_INTERVAL"
    check_seconds LCP_ECHO_FAILURE "$LCP_ECHO_FAILURE"
    # PAP has room for no more, and pppd logs the start of a word that is too long for it.
    [ ${#PPP_PASSWORD} -le 255 ] || fail "gprs.conf: PPP_PASSWORD is too long"
    [ -c "$DEVICE" ] || fail "no modem at %s" "$DEVICE"
}

check_seconds() {
    case $2 in *[!0-9]* | 0* | ??????*) fail "gprs.conf: %s must be 1 to 99999" "$1" ;; esac
}
