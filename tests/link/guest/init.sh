#!/bin/sh
# The test guest's init. Each case gets a box of its own: its own /var, network and processes.
export PATH=/bin:/opt
/bin/busybox --install -s /bin
mount -t proc proc /proc
mount -t devtmpfs dev /dev
mkdir /dev/pts
mount -t devpts pts /dev/pts
mount -t tmpfs var /var
for module in slhc ppp_generic ppp_async; do insmod /modules/$module.ko; done
# Only /var is writable, and there is no /etc/ppp.
mount -o remount,ro /

cases=${*:-$(sed -n 's/^\(test_[a-z_]*\)() {$/\1/p' /opt/cases.sh)}
for name in $cases; do
    {
        unshare --mount --net --pid --fork --mount-proc sh /opt/box.sh "$name" >"/var/$name" 2>&1
        echo $? >"/var/$name.status"
    } &
done
wait

passed=0 failed=0
for name in $cases; do
    if [ "$(cat "/var/$name.status")" = 0 ]; then
        passed=$((passed + 1))
        echo "ok     $name"
    else
        failed=$((failed + 1))
        echo "FAILED $name"
    fi
    cat "/var/$name"
done
[ $failed != 0 ] || echo "guest: all $passed cases passed"
stty -F /dev/console onlcr # Waits until the console has sent everything.
dmesg -n 1
reboot -f
