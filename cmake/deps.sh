#!/bin/sh
# Installs the Debian packages the build and the test suite need. As root it installs what is
# missing; otherwise it prints the one apt-get line to run and fails.
set -eu

packages="g++ cmake ninja-build make pkg-config libsigc++-3.0-dev libglibmm-2.68-dev
nlohmann-json3-dev libgtest-dev bubblewrap g++-powerpc-linux-gnu binutils-powerpc-linux-gnu
binutils gettext libcairomm-1.16-dev libpangomm-2.48-dev fonts-dejavu-core libncurses-dev tmux"

missing=""
for p in $packages; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done
[ -z "$missing" ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
    echo "missing packages; install them with:" >&2
    echo "  sudo apt-get install -y$missing" >&2
    exit 1
fi
echo "installing:$missing"
export DEBIAN_FRONTEND=noninteractive
apt-get update -q
# shellcheck disable=SC2086
apt-get install -y -q --no-install-recommends $missing
