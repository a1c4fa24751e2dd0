#!/bin/sh
# Merges gprslink's catalogue for one language into the host's. The plugins look their captions up
# in the host's default text domain, so they read no other catalogue. With --scripts it also writes
# the file from which the link scripts read their messages, in the host's character set.
#
# The host's entries and character set are kept. This script needs the gettext tools.
set -eu

usage() {
    cat <<EOF
Usage: merge-catalogue.sh [--strict] [--scripts FILE] HOST OURS OUTPUT
       merge-catalogue.sh --scripts FILE OURS

  HOST    the host's catalogue for one language, as a .po file or compiled (.mo)
  OURS    gprslink's for the same language: the installed gprslink.mo or po/LL.po
  OUTPUT  where the merged, compiled catalogue goes (the host's DOMAIN.mo in the image)
  FILE    where the link scripts' messages go (/var/script/messages/LL in the image), in the
          host's character set; without HOST, in UTF-8

Where both catalogues translate a message differently, the host's translation is kept and the
message is named on standard error; with --strict such a conflict fails the merge instead and
nothing is written. Exit status: 0 merged, 1 not merged, 2 bad usage.
EOF
}

strict=no
scripts=''
while [ $# -gt 0 ]; do
    case "$1" in
    --strict) strict=yes; shift ;;
    --scripts)
        [ $# -ge 2 ] || { usage >&2; exit 2; }
        scripts=$2; shift 2 ;;
    -h | --help) usage; exit 0 ;;
    --) shift; break ;;
    -*) echo "merge-catalogue: unknown option $1" >&2; usage >&2; exit 2 ;;
    *) break ;;
    esac
done
if [ $# -eq 1 ] && [ -n "$scripts" ]; then
    host='' ours=$1 output=''
elif [ $# -eq 3 ]; then
    host=$1 ours=$2 output=$3
else
    usage >&2
    exit 2
fi

fail() {
    echo "merge-catalogue: $*" >&2
    exit 1
}

for file in ${host:+"$host"} "$ours"; do
    if [ ! -f "$file" ] || [ ! -r "$file" ]; then
        fail "cannot read $file"
    fi
done

work=$(mktemp -d "${TMPDIR:-/tmp}/merge-catalogue.XXXXXX")
partial=${output:+$output.merging.$$} partial_scripts=${scripts:+$scripts.merging.$$}
trap 'rm -rf "$work" "$partial" "$partial_scripts"' EXIT
trap 'exit 1' HUP INT TERM

# readCatalogue FILE NAME converts a .po or .mo file to $work/NAME.po. It drops fuzzy and obsolete
# entries, as compiling would.
readCatalogue() {
    case "$(od -An -tx1 -N4 "$1" | tr -d ' \n')" in
    de120495 | 950412de)
        msgunfmt --no-wrap -o "$work/$2.read.po" "$1" ||
            fail "$1 is no compiled message catalogue msgunfmt can read" ;;
    *)
        msgcat --no-wrap -o "$work/$2.read.po" "$1" ||
            fail "$1 is neither a compiled catalogue nor a .po file msgcat can read" ;;
    esac
    msgattrib --no-wrap --no-fuzzy --no-obsolete -o "$work/$2.po" "$work/$2.read.po" ||
        fail "cannot read the entries of $1"
}
# writeScriptMessages CHARSET: writes our translations to $scripts in CHARSET, one a line: the
# message id, a tab, the translation. The scripts read that with the shell alone, as a box has no
# gettext.
writeScriptMessages() {
    msgconv --no-wrap --to-code=UTF-8 -o "$work/scripts.read.po" "$work/gprslink.po" ||
        fail "cannot read the messages of $ours"
    msgattrib --no-wrap --translated -o "$work/scripts.po" "$work/scripts.read.po" ||
        fail "cannot read the messages of $ours"
    # msgexec warns unless the locale's character set is the catalogue's.
    # shellcheck disable=SC2016
    LC_ALL=C.UTF-8 msgexec -i "$work/scripts.po" sh -c '
        [ -n "$MSGEXEC_MSGID" ] || exit 0
        translation=$(cat && echo .)
        translation=${translation%.}
        case $MSGEXEC_MSGID$translation in *"	"* | *"
"*) echo "merge-catalogue: \"$MSGEXEC_MSGID\" has a tab or a line break" >&2 && exit 1 ;;
        esac
        printf "%s\t%s\n" "$MSGEXEC_MSGID" "$translation"' >"$work/scripts.utf8" ||
        fail "the link scripts cannot read every message of $ours"
    {
        echo "# The link scripts' messages: the English text, a tab, the translation."
        iconv -f UTF-8 -t "$1" "$work/scripts.utf8"
    } >"$work/scripts" || fail "cannot write the link scripts' messages in $1"
    mkdir -p "$(dirname "$scripts")"
    cp "$work/scripts" "$partial_scripts"
    mv -f "$partial_scripts" "$scripts"
    echo "merge-catalogue: wrote the link scripts' messages to $scripts"
}

readCatalogue "$ours" gprslink
if [ -z "$host" ]; then
    writeScriptMessages UTF-8
    exit 0
fi
readCatalogue "$host" host

# catalogueCharset FILE prints the character set that the header of the .po file FILE names, or
# nothing. It reads the header as gettext does: the text after its first "charset=", up to a blank
# or the end of the field, whether the header takes one line or many.
catalogueCharset() {
    awk '
        !found && /^msgid ""$/ { found = 1; inHeader = 1; next }
        inHeader && /^$/ { exit }
        inHeader { header = header $0 }
        END {
            at = index(header, "charset=")
            if (at == 0) exit
            rest = substr(header, at + 8)
            match(rest, /^[^ \t"\\]*/)
            charset = substr(rest, 1, RLENGTH)
            if (charset != "CHARSET") print charset
        }' "$1"
}

# Fail if the host's character set cannot hold a translation. It would be garbled on screen.
charset=$(catalogueCharset "$work/host.po")
to_host_charset=""
if [ -n "$charset" ]; then
    msgconv --no-wrap --to-code="$charset" -o "$work/gprslink.conv.po" "$work/gprslink.po" ||
        fail "our catalogue $ours cannot be written in the host's character set $charset"
    mv "$work/gprslink.conv.po" "$work/gprslink.po"
    # msgcat would otherwise write UTF-8 as soon as the inputs seemed to differ.
    to_host_charset="--to-code=$charset"
fi

# msgcat marks a message as fuzzy if the two translations differ. The header does not count.
msgcat --no-wrap --more-than=1 -o "$work/common.po" "$work/host.po" "$work/gprslink.po"
conflicts=0
if [ -s "$work/common.po" ]; then
    msgattrib --no-wrap --only-fuzzy -o "$work/conflicts.po" "$work/common.po"
    if [ -s "$work/conflicts.po" ]; then
        # The report is for a terminal in UTF-8. msgexec warns on every run whose locale has
        # another character set than its input, so both are made UTF-8.
        msgconv --no-wrap --to-code=UTF-8 -o "$work/conflicts.utf8.po" "$work/conflicts.po" ||
            fail "cannot list the conflicts"
        # shellcheck disable=SC2016
        LC_ALL=C.UTF-8 msgexec -i "$work/conflicts.utf8.po" sh -c '
            [ -n "$MSGEXEC_MSGID" ] || exit 0
            printf "merge-catalogue: both translate \"%s\"; the host'\''s translation is kept:\n" \
                "$MSGEXEC_MSGID"
            sed "s/^/    /"
            echo' >"$work/report" 2>&1 || fail "cannot list the conflicts"
        conflicts=$(grep -c '^merge-catalogue: both translate' "$work/report" || true)
        cat "$work/report" >&2
    fi
fi
if [ "$conflicts" -gt 0 ] && [ "$strict" = yes ]; then
    fail "conflicts: $conflicts, and --strict: nothing written to $output"
fi

# The host's catalogue comes first, so its translations and header win.
# shellcheck disable=SC2086 # $to_host_charset is one word or none
msgcat --no-wrap --use-first $to_host_charset -o "$work/merged.po" "$work/host.po" \
    "$work/gprslink.po"
msgfmt -o "$work/merged.mo" "$work/merged.po" || fail "cannot compile the merged catalogue"
# Rename into place, so that a failure never leaves half a catalogue at OUTPUT.
mkdir -p "$(dirname "$output")"
cp "$work/merged.mo" "$partial"
mv -f "$partial" "$output"
echo "merge-catalogue: wrote $output; conflicts, each settled for the host: $conflicts"
[ -z "$scripts" ] || writeScriptMessages "${charset:-UTF-8}"
