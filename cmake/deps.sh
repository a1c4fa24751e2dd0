#!/bin/sh
# Installs the Debian packages the build and the test suite need. What counts is what the build
# uses (a command, a pkg-config module, a header or font file), not the package database, so a
# machine that has everything goes on at once. As root it installs what is missing; otherwise
# it prints the one apt-get line to run and fails.
set -eu

# package, then how to tell it is there: cmd NAME, pc MODULE or file PATH.
needs="
g++ cmd g++
cmake cmd cmake
ninja-build cmd ninja
make cmd make
pkg-config cmd pkg-config
libsigc++-3.0-dev pc sigc++-3.0
libglibmm-2.68-dev pc glibmm-2.68
nlohmann-json3-dev file /usr/include/nlohmann/json.hpp
libgtest-dev file /usr/include/gtest/gtest.h
util-linux cmd setpriv
g++-powerpc-linux-gnu cmd powerpc-linux-gnu-g++
binutils-powerpc-linux-gnu cmd powerpc-linux-gnu-readelf
binutils cmd readelf
gettext cmd msgfmt
dpkg cmd dpkg-deb
autoconf cmd autoreconf
automake cmd automake
libtool cmd libtoolize
qemu-user-static cmd qemu-ppc-static
meson cmd meson
mm-common cmd mm-common-get
m4 cmd m4
libxml-parser-perl file /usr/lib/x86_64-linux-gnu/perl5/5.36/XML/Parser.pm
googletest file /usr/src/googletest/CMakeLists.txt
util-linux cmd flock
libarchive-dev pc libarchive
libcairomm-1.16-dev pc cairomm-1.16
libpangomm-2.48-dev pc pangomm-2.48
fonts-dejavu-core file /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
libncurses-dev file /usr/include/ncurses.h
tmux cmd tmux
libgtkmm-4.0-dev pc gtkmm-4.0
xvfb cmd Xvfb
xauth cmd xauth
xdotool cmd xdotool
imagemagick cmd import
mount cmd mount
"

present() {
    case "$1" in
    cmd) command -v "$2" >/dev/null 2>&1 ;;
    pc) command -v pkg-config >/dev/null 2>&1 && pkg-config --exists "$2" ;;
    file) [ -e "$2" ] ;;
    esac
}

missing=""
count=0
while read -r package how what; do
    [ -n "$package" ] || continue
    count=$((count + 1))
    present "$how" "$what" || missing="$missing $package"
done <<EOF_NEEDS
$needs
EOF_NEEDS
if [ -z "$missing" ]; then
    echo "deps: all $count packages the build and the tests need are there"
    exit 0
fi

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
