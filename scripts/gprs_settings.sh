# shellcheck shell=sh disable=SC2034
# Reads /var/etc/gprs.conf. The file is parsed, never run, and no message quotes from it, since
# any line may hold a secret.

load_settings() {
    conf=/var/etc/gprs.conf
    # A variable inherited from the environment would be exported with its new value.
    unset PIN PPP_PASSWORD line value
    DEVICE='' APN='' PIN='' BAUD=115200 NUMBER='*99***1#' IDLE_SECONDS=120 NETWORK_SECONDS=60
    # Most modems insist on a login even where the operator checks none.
    PPP_USER=gprs PPP_PASSWORD=gprs

    [ -r $conf ] || fail "cannot read $conf"
    line_number=0
    while read -r line || [ -n "$line" ]; do
        line_number=$((line_number + 1))
        line=${line%[[:cntrl:]]} # the CR of a DOS line end
        case $line in '' | '#'*) continue ;; esac
        value=${line#*=}
        case $value in \"*\" | \'*\') value=${value#?} && value=${value%?} ;; esac
        case $line in
        DEVICE=* | APN=* | PIN=* | PPP_USER=* | PPP_PASSWORD=* | BAUD=* | NUMBER=* | \
            IDLE_SECONDS=* | NETWORK_SECONDS=*) [ -z "$value" ] || eval "${line%%=*}=\$value" ;;
        *) fail "gprs.conf: line $line_number is no known setting" ;;
        esac
    done <$conf

    # These values become pppd's arguments and parts of AT commands.
    case $DEVICE in
    '') fail "gprs.conf: DEVICE is not set" ;;
    *[!A-Za-z0-9/_.:-]*) bad_setting DEVICE "a path in /dev" ;;
    /dev/?*) ;;
    *) bad_setting DEVICE "a path in /dev" ;;
    esac
    case $APN in
    '') fail "gprs.conf: APN is not set" ;;
    *[!A-Za-z0-9_.-]*) bad_setting APN "like a host name" ;;
    esac
    case $PIN in *[!0-9]* | ? | ?? | ??? | ?????????*) bad_setting PIN "4 to 8 digits" ;; esac
    case $NUMBER in *[!0-9*#+]*) bad_setting NUMBER "digits, *, # or +" ;; esac
    case $BAUD in
    9600 | 19200 | 38400 | 57600 | 115200 | 230400 | 460800 | 921600) ;;
    *) bad_setting BAUD "a standard rate" ;;
    esac
    check_seconds IDLE_SECONDS "$IDLE_SECONDS"
    check_seconds NETWORK_SECONDS "$NETWORK_SECONDS"
    # PAP has room for no more, and pppd logs the start of a word that is too long for it.
    [ ${#PPP_PASSWORD} -le 255 ] || fail "gprs.conf: PPP_PASSWORD is too long"
    [ -c "$DEVICE" ] || fail "no modem at $DEVICE"
}

bad_setting() { fail "gprs.conf: $1 must be $2"; }
check_seconds() { case $2 in *[!0-9]* | 0* | ??????*) fail "$1 must be 1 to 99999" ;; esac; }
