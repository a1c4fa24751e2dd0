# shellcheck shell=sh
# The viewer's messages, in the host's language. The build turns each translation into a file
# /var/script/messages/LL: one message a line, its English text, a tab, its translation.
messages=/var/script/messages

# LANGUAGE in gprs.conf, for a host that sets its locale without the environment; load_settings
# checks it.
language_setting() {
    sed -n "s/^LANGUAGE=[[:space:]]*[\"']\{0,1\}\([A-Za-z_]*\).*/\1/p" /var/etc/gprs.conf \
        2>/dev/null | tail -n 1
}

# Our scripts run each other in the C locale, so the first one passes its choice on in
# GPRS_LANGUAGE; empty means English.
choose_language() {
    GPRS_LANGUAGE=''
    # After the setting, gettext's order: LANGUAGE is a list, else the first of the others counts.
    set -- "$(language_setting)" "${LANGUAGE:-}" "${LC_ALL:-}" "${LC_MESSAGES:-}" "${LANG:-}"
    for list; do [ -z "$list" ] || break; done
    list=$list:
    while [ -n "$list" ]; do
        name=${list%%:*} list=${list#*:}
        name=${name%%[.@]*} # de_DE.UTF-8@euro: the codeset and modifier name no catalogue
        for language in "$name" "${name%%_*}"; do
            case $language in '' | *[!A-Za-z_]*) continue ;; esac
            [ -r "$messages/$language" ] && GPRS_LANGUAGE=$language && return
        done
    done
}
if [ -z "${GPRS_LANGUAGE+set}" ]; then
    choose_language
fi
case $GPRS_LANGUAGE in *[!A-Za-z_]*) GPRS_LANGUAGE='' ;; esac
export GPRS_LANGUAGE

# translate TEXT: sets $translation to TEXT in the viewer's language, or to TEXT itself.
translate() {
    translation=$1
    [ -n "$GPRS_LANGUAGE" ] && [ -r "$messages/$GPRS_LANGUAGE" ] || return 0
    while IFS='	' read -r english translated; do
        [ "$english" = "$1" ] || continue
        [ -z "$translated" ] || translation=$translated
        return 0
    done <"$messages/$GPRS_LANGUAGE"
}

# The windows drop any chunk of 10 bytes or fewer, so a message is one write, and longer.
newline='
'
line_end=$newline
print_message() { printf 'GPRS: %s%s' "$1" "$line_end"; }

# say TEXT [VALUE...]: prints TEXT translated, with each %s in it replaced by the next VALUE. The
# values are never read as a format.
say() {
    translate "$1"
    shift
    text=''
    while [ $# -gt 0 ]; do
        case $translation in *%s*) ;; *) break ;; esac
        text=$text${translation%%"%s"*}$1
        translation=${translation#*"%s"}
        shift
    done
    print_message "$text$translation"
}
fail() {
    say "$@"
    exit 1
}
