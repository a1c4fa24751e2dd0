#!/bin/sh
# make demo's settings, checked before anything is built: a DEMO_FAULT the demo script does not
# know is refused with the ones it knows, and so is a plugin that does not exist; the plugins
# the build makes are accepted.
#   demosettings.sh SOURCE_DIR
set -u
src=$1
status=0

refused() { # expected message, then make's arguments
    expected=$1
    shift
    if out=$(make -s -C "$src" demo-settings "$@" 2>&1); then
        echo "FAIL: make demo $* was accepted" >&2
        status=1
    elif ! printf '%s\n' "$out" | grep -qF "$expected"; then
        echo "FAIL: make demo $* said: $out" >&2
        status=1
    fi
}

refused "DEMO_FAULT=nosignal is not a fault the demo knows; it knows: nosim nonet hang" \
    DEMO_FAULT=nosignal
refused "PLUGIN=dial is no plugin; it is one of: connect disconnect demand" PLUGIN=dial
refused "PLUGIN=con is no plugin" PLUGIN=con
refused "FRONT is terminal or window" FRONT=web
for plugin in connect disconnect demand; do
    make -s -C "$src" demo-settings PLUGIN="$plugin" || {
        echo "FAIL: make demo PLUGIN=$plugin was refused" >&2
        status=1
    }
done
for fault in "" nosim nonet hang; do
    make -s -C "$src" demo-settings DEMO_FAULT="$fault" || {
        echo "FAIL: make demo DEMO_FAULT=$fault was refused" >&2
        status=1
    }
done
exit $status
