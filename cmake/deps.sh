#!/bin/sh
# Installs the missing Debian packages of the given groups. The Makefile's targets call it.
#
#   deps.sh GROUP...
#
# A package counts as present when the command, pkg-config module or file it provides is there,
# so a machine that has them from elsewhere installs nothing.
set -eu

# base    any build                  box    the PowerPC plugins and their packages
# host    boxhost in a terminal      test   the test suite
# window  boxhost --window           bench  the benchmarks
# lint    make lint                  gif    the README's animation
#
# group package                     cmd NAME, pc MODULE or file PATH
packages="
base    g++                         cmd  g++
base    cmake                       cmd  cmake
base    ninja-build                 cmd  ninja
base    pkgconf                     cmd  pkg-config
base    gettext                     cmd  msgfmt
base    libsigc++-3.0-dev           pc   sigc++-3.0

host    libglibmm-2.68-dev          pc   glibmm-2.68
host    nlohmann-json3-dev          file /usr/include/nlohmann/json.hpp
host    libncurses-dev              pc   ncursesw
host    libcairomm-1.16-dev         pc   cairomm-1.16
host    libpangomm-2.48-dev         pc   pangomm-2.48
host    fonts-dejavu-core           file /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf

window  libgtkmm-4.0-dev            pc   gtkmm-4.0
window  libx11-dev                  pc   x11

box     g++-powerpc-linux-gnu       cmd  powerpc-linux-gnu-g++

test    libgtest-dev                file /usr/include/gtest/gtest.h
test    libgmock-dev                file /usr/include/gmock/gmock.h
test    qemu-system-x86             cmd  qemu-system-x86_64
test    util-linux                  cmd  setpriv
test    mount                       cmd  mount
test    tmux                        cmd  tmux
test    xvfb                        cmd  Xvfb
test    xdotool                     cmd  xdotool
test    imagemagick                 cmd  import
test    g++-s390x-linux-gnu         cmd  s390x-linux-gnu-g++
test    g++-arm-linux-gnueabihf     cmd  arm-linux-gnueabihf-g++
test    qemu-user-static            cmd  qemu-s390x-static

lint    clang-format                cmd  clang-format
lint    clang-tidy                  cmd  run-clang-tidy
lint    shellcheck                  cmd  shellcheck

gif     imagemagick                 cmd  convert

bench   libbenchmark-dev            pc   benchmark
bench   valgrind                    cmd  valgrind
bench   util-linux                  cmd  taskset
"

fail() {
    echo "deps: $*" >&2
    exit 1
}

present() {
    case $1 in
    cmd) command -v "$2" >/dev/null ;;
    pc) pkg-config --exists "$2" 2>/dev/null ;;
    file) [ -e "$2" ] ;;
    esac
}

[ $# -gt 0 ] || fail "usage: $0 GROUP..."
missing=""
while read -r group package kind name; do
    case " $* " in
    *" $group "*) present "$kind" "$name" || missing="$missing $package" ;;
    esac
done <<EOF_PACKAGES
$packages
EOF_PACKAGES
[ -n "$missing" ] || exit 0

command -v apt-get >/dev/null || fail "install the equivalents of these Debian packages:$missing"
install="apt-get update && apt-get install -y --no-install-recommends$missing"
as_root=""
if [ "$(id -u)" -ne 0 ]; then
    as_root=$(command -v sudo) ||
        fail "packages are missing. Install them with this line, then run make again:
  su -c '$install' - root"
fi
echo "deps: installing$missing"
$as_root env DEBIAN_FRONTEND=noninteractive sh -c "$install" ||
    fail "the installation failed. Run this line as root, then run make again:
  $install"
