#!/bin/sh
# Boots the test guest in OUT and runs the given cases of cases.sh side by side (default: all
# test_* cases). The guest has no NIC and no shared folder, only its console.
#
#   boot.sh OUT [CASE...]
set -eu
out=$1
shift
log=$(mktemp)
trap 'rm -f "$log"' EXIT

# With fixed addresses qemu reuses the code it has translated, which saves two thirds of the time.
speed="norandmaps mitigations=off no_timer_check cryptomgr.notests"

# The kernel hands what follows "--" to init.
timeout --foreground -k 5 "${GUEST_SECONDS:-500}" setpriv --pdeathsig KILL \
    qemu-system-x86_64 -accel tcg -m 512 -nodefaults -nic none -display none \
    -serial stdio -no-reboot -kernel "$out/vmlinuz" -initrd "$out/initramfs" \
    -append "console=ttyS0 quiet panic=-1 $speed -- $*" \
    </dev/null | tr -d '\r' | tee "$log"
grep -q '^guest: all [1-9][0-9]* cases passed$' "$log"
