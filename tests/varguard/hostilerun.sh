#!/bin/sh
# hostilerun.sh PROGRAM
# Runs a test program the way nobody should: by hand, with the arguments that
# once made it skip its private /var (listing flags with values) and with the old marker
# variables naming /var, an alias of it and a symlink to it. All of it happens inside a
# throwaway /var (a tmpfs in a mount namespace of its own) filled with sentinel files first, which must all survive:
# the program must have worked in a /var of its own. A run that executes the tests must pass
# too, in one process.
set -u

if [ "${1:-}" != inside ]; then
    [ $# -eq 1 ] || { echo "usage: $0 PROGRAM" >&2; exit 2; }
    # The aliases of /var below take mounts of our own; the programs themselves need no root.
    if [ "$(id -u)" -ne 0 ]; then
        echo "hostilerun: needs root to set up the throwaway /var; skipped"
        exit 77
    fi
    # Only the two tmpfs are new; the rest is this machine's tree, and none of it is seen
    # outside the namespace.
    exec unshare --mount --propagation private -- /bin/sh -c \
        'mount -t tmpfs hostilerun /var && mount -t tmpfs hostilerun /mnt && exec /bin/sh "$@"' \
        sh "$0" inside "$1"
fi
program=$2

# Past this point /var must be the throwaway tmpfs; never go on otherwise.
if [ "$(stat -f -c %T /var)" != tmpfs ] || [ -n "$(ls -A /var)" ]; then
    echo "hostilerun: /var is not a fresh tmpfs here; stopping" >&2
    exit 1
fi

mkdir -p /var/etc /var/script /var/bin /var/log
for file in /var/sentinel /var/etc/sentinel /var/etc/.demandppp /var/bin/sentinel \
    /var/log/sentinel; do
    echo kept > "$file"
done
# Scripts a plugin would run: had one run here, /var/ran would tell.
for script in gprs_script.sh gprsdemand_script.sh; do
    printf '#!/bin/sh\necho "%s %s" >> /var/ran\n' "$script" "\$1" > /var/script/$script
    chmod 755 /var/script/$script
done
mkdir /mnt/varalias
mount --bind /var /mnt/varalias || { echo "hostilerun: cannot alias /var" >&2; exit 1; }
ln -s /var /mnt/varlink
before=$(find /var -printf '%p %s %m\n' | sort; cat /var/script/*)

failed=0
# run MARKER EXPECTED-STATUS COMMAND...: one hostile run, then every sentinel checked.
run() {
    marker=$1 expected=$2
    shift 2
    echo "== $* (markers at $marker)"
    GPRSLINK_TEST_PRIVATE_VAR=$marker GPRSLINK_BENCH_PRIVATE_VAR=$marker "$@" > /mnt/out 2>&1
    status=$?
    tail -n 5 /mnt/out
    if [ "$status" -ne "$expected" ]; then
        echo "FAILED: exit status $status, not $expected"
        grep -A 12 -E ': Failure$' /mnt/out | head -n 150
        failed=1
    fi
    after=$(find /var -printf '%p %s %m\n' | sort; cat /var/script/*)
    if [ "$after" != "$before" ]; then
        echo "FAILED: the run changed the /var it was started in:"
        printf '%s\n' "$before" > /mnt/before
        printf '%s\n' "$after" > /mnt/after
        diff /mnt/before /mnt/after
        failed=1
    fi
}

run /var 0 "$program" --gtest_list_tests
# Every test of the program, in this one process.
run /mnt/varalias 0 "$program" --gtest_list_tests=0
# And again a quarter of them, twice, for the other spellings of "do not list".
export GTEST_TOTAL_SHARDS=4 GTEST_SHARD_INDEX=1
run /mnt/varlink 0 "$program" --gtest_list_tests=f
export GTEST_SHARD_INDEX=2
run /var 0 "$program" --gtest_list_tests=false
unset GTEST_TOTAL_SHARDS GTEST_SHARD_INDEX
# Where no mount namespace can be had (no privilege, no user namespaces), nothing runs.
run /var 1 unshare --user --map-root-user -- /bin/sh -c \
    'echo 0 > /proc/sys/user/max_user_namespaces &&
     exec setpriv --bounding-set=-all --inh-caps=-all "$@"' sh "$program" --gtest_list_tests=0
grep -q 'refusing to run any test' /mnt/out || {
    echo "FAILED: no reason given for running nothing"
    failed=1
}
[ $failed -eq 0 ] && echo "every sentinel survived"
exit $failed
