#!/bin/sh
# make dist, twice, from SOURCE into DIR: the same bytes each time, a checksum that fits, a recipe
# that names it, and a tarball whose files are the commit's. Exits 77 (skipped) outside a git
# checkout, such as a tree unpacked from that tarball.
set -eu
source=$1
dir=$2

git -C "$source" rev-parse --git-dir >/dev/null 2>&1 || exit 77
version=$(sed -n 's/^project(gprslink VERSION \([0-9.]*\) .*/\1/p' "$source/CMakeLists.txt")
tarball=gprslink-$version.tar.gz

rm -rf "$dir"
make -s -C "$source" dist DIST_DIR="$dir/first" >/dev/null 2>&1
make -s -C "$source" dist DIST_DIR="$dir/second" >/dev/null 2>&1
cmp "$dir/first/$tarball" "$dir/second/$tarball"
(cd "$dir/first" && sha256sum --check --quiet "$tarball.sha256")
sum=$(cut -d' ' -f1 "$dir/first/$tarball.sha256")
grep -qx "SRC_URI\[sha256sum\] = \"$sum\"" "$dir/first/gprslink_$version.bb"

tar -tzf "$dir/first/$tarball" | sed -n "s|^gprslink-$version/||p" | grep -v -e '/$' -e '^$' | sort \
    >"$dir/listed"
git -C "$source" ls-tree -r --name-only HEAD | sort >"$dir/committed"
diff "$dir/committed" "$dir/listed"
