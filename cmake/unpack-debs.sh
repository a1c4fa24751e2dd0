#!/bin/sh
# Downloads Debian packages of any architecture and unpacks them into a directory.
#
#   unpack-debs.sh [--no-deps] ARCH DIR PACKAGE...
#
# PACKAGE is a name or an apt pattern (apt-patterns(7)). Dependencies are included unless
# --no-deps is given. apt reads this machine's sources but keeps its state in a temporary
# directory, so this needs no root and installs nothing. DIR/.unpacked records the request:
# repeating it does nothing and needs no network. Remove DIR to get newer versions.
set -eu

fail() {
    echo "unpack-debs: $*" >&2
    exit 1
}

download="install --download-only --yes --no-install-recommends"
if [ "${1:-}" = --no-deps ]; then
    download=download
    shift
fi
[ $# -ge 3 ] || fail "usage: $0 [--no-deps] ARCH DIR PACKAGE..."
arch=$1
dir=$(realpath -m "$2")
shift 2
request="$arch $download $*"

# Several build trees may ask for the same directory at once.
mkdir -p "$(dirname "$dir")"
exec 9>"$dir.lock"
flock 9

if [ -f "$dir/.unpacked" ]; then
    [ "$(cat "$dir/.unpacked")" != "$request" ] || exit 0
elif [ -n "$(ls -A "$dir" 2>/dev/null)" ]; then
    fail "$dir holds other files; not replacing it"
fi

work=$(mktemp -d "$dir.XXXXXX")
trap 'rm -rf "$work"' EXIT
trap 'exit 1' HUP INT TERM
mkdir -p "$work/lists/partial" "$work/debs/partial" "$work/root"
: >"$work/status"
# The machine's update hooks are cleared because they write outside this directory.
cat >"$work/apt.conf" <<CONF
#clear APT::Update;
#clear APT::Architectures;
APT::Architecture "$arch";
APT::Architectures { "$arch"; };
APT::Sandbox::User "$(id -un)";
Acquire::Languages "none";
Dir::State "$work";
Dir::State::lists "$work/lists";
Dir::State::status "$work/status";
Dir::Cache "$work";
Dir::Cache::archives "$work/debs";
Dir::Log "$work";
CONF

echo "unpack-debs: downloading for $arch: $*"
cd "$work/debs"
# One unreachable source is no error as long as another has the packages.
apt-get -c ../apt.conf -q update >../log 2>&1 || true
# shellcheck disable=SC2086
if ! apt-get -c ../apt.conf -q $download "$@" >>../log 2>&1 || ! ls ./*.deb >/dev/null 2>&1; then
    grep -E '^[EW]: ' ../log >&2 || true
    fail "cannot download the $arch packages for $dir. The first build needs a network" \
        "connection and apt sources that carry $arch."
fi
for deb in ./*.deb; do
    dpkg-deb -x "$deb" "$work/root"
done

# An absolute symlink would resolve to this machine's files.
find "$work/root" -lname '/*' | while read -r link; do
    ln -sfnr "$work/root$(readlink "$link")" "$link"
done

printf '%s\n' "$request" >"$work/root/.unpacked"
rm -rf "$dir"
mv "$work/root" "$dir"
