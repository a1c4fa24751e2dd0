#!/bin/sh
# Records a connect on the demo box as a GIF, one snapshot per message.
#
#   animation.sh BUILD_DIR OUTPUT.gif
set -eu
build=$1 output=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -R "$build/demo/box" "$work/var"

{
    frame=0
    for message in checking entering searching dialling logging; do
        frame=$((frame + 1))
        printf 'wait-text %s\nsnapshot %s\n' "$message" "$work/$frame.png"
    done
    printf 'wait-hidden abort\nsnapshot %s\npress green\n' "$work/last.png"
} | "$build/boxhost" --var "$work/var" --steps - "$build/plugins/gprs_connect.so"

convert -delay 90 "$work"/[0-9].png -delay 300 "$work/last.png" \
    -crop 570x450+70+75 +repage +dither -layers optimize "$output"
