#!/bin/sh
# Assembles the test guest in OUT: the kernel (vmlinuz) and its root file system (initramfs).
#
#   mkinitramfs.sh OUT DEBS BUILD PROGRAM...
#
# DEBS holds the unpacked kernel, busybox and ppp. The scripts are installed from the build tree
# BUILD, as they are for their package. Each PROGRAM (an executable or a plugin) goes to /opt.
set -eu
out=$1 debs=$2 build=$3
shift 3
here=$(dirname "$0")
root=$out/root
libraries=lib/x86_64-linux-gnu

rm -rf "$root"
for directory in bin dev etc lib64 $libraries modules opt proc var; do
    mkdir -p "$root/$directory"
done
cp "$debs"/boot/vmlinuz-* "$out/vmlinuz"
cp "$debs"/lib/modules/*/kernel/drivers/net/slip/slhc.ko \
    "$debs"/lib/modules/*/kernel/drivers/net/ppp/ppp_generic.ko \
    "$debs"/lib/modules/*/kernel/drivers/net/ppp/ppp_async.ko "$root/modules"
cp "$debs/bin/busybox" "$debs/usr/sbin/pppd" "$debs/usr/sbin/chat" "$root/bin"
ln -s busybox "$root/bin/sh"
cp "$here/init.sh" "$root/init"
cp "$here/box.sh" "$here/cases.sh" "$here/bench.sh" "$here/soak.sh" "$here/operator.sh" "$root/opt"
DESTDIR=$root/package cmake --install "$build" --component scripts >/dev/null
for program; do
    strip -o "$root/opt/${program##*/}" "$program"
done

# The libraries are this machine's, since boxhost was built against them. DEBS adds the rest.
cp /lib64/ld-linux-x86-64.so.2 "$root/lib64"
LD_LIBRARY_PATH=/$libraries:$debs/$libraries:$debs/usr/$libraries \
    ldd "$root/bin/busybox" "$root/bin/pppd" "$@" |
    sed -n 's/.* => \(\/.*\) (0x.*/\1/p' | sort -u | while read -r library; do
    strip -o "$root/$libraries/${library##*/}" "$library"
done

(cd "$root" && find . | "$debs/bin/busybox" cpio -o -H newc -R 0:0 2>/dev/null) >"$out/initramfs"
rm -rf "$root"
