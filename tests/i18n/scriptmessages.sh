#!/bin/sh
# The windows' byte rules, for every message that the link scripts print, in English and in each
# translation: longer than 10 bytes, or the disconnect window drops it; one line without a tab, so
# that it ends in no blank line and fits the scripts' files; and the values (%s) of the English
# text, no more, no fewer, and no other directive.
# Usage: scriptmessages.sh CATALOGUE (a po/LL.po, or the template for the English texts)
set -eu
work=$(mktemp -d "${TMPDIR:-/tmp}/scriptmessages.XXXXXX")
trap 'rm -rf "$work"' EXIT
# The template names no character set.
sed 's/charset=CHARSET/charset=UTF-8/' "$1" >"$work/catalogue.po"
msggrep --no-wrap --location='scripts/*' -o "$work/scripts.po" "$work/catalogue.po"
grep -q '^#: scripts/' "$work/scripts.po" || { echo "$1 has no message of the scripts" >&2; exit 1; }

status=0
# shellcheck disable=SC2016
LC_ALL=C.UTF-8 msgexec -i "$work/scripts.po" sh -c '
    [ -n "$MSGEXEC_MSGID" ] || exit 0
    translation=$(cat && echo .)
    translation=${translation%.}
    values() { printf %s "$1" | grep -o "%s" | wc -l; }
    status=0
    for text in "$MSGEXEC_MSGID" ${translation:+"$translation"}; do
        problem=""
        bare=$(printf %s "$text" | sed "s/%s//g")
        if [ "$(printf %s "$bare" | wc -c)" -le 10 ]; then
            problem="10 bytes or fewer, without its values"
        fi
        case $text in *"
"* | *"	"*) problem="a line break or a tab" ;; esac
        case $bare in *%*) problem="a directive other than %s" ;; esac
        [ "$(values "$text")" = "$(values "$MSGEXEC_MSGID")" ] || problem="other values than %s"
        if [ -n "$problem" ]; then
            printf "\"%s\": %s\n" "$text" "$problem"
            status=1
        fi
    done
    exit $status' >"$work/problems" || status=1
sed "s|^|$1: |" "$work/problems"
exit $status
