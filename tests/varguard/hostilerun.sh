#!/bin/sh
# guard.sh sh hostilerun.sh PROGRAM
# Starts a test program the way nobody should: by hand, with the arguments that once made it skip
# its private /var (listing flags with values) and with the old marker variables naming /var, an
# alias of it and a symlink to it. guard.sh around it provides the throwaway /var with its
# sentinels, and checks them at the end.
#
# Where the program may mount a /var of its own, it lists its cases there. Where it may not (no
# privilege, no user namespaces), it must refuse to run anything, whatever it was given: a program
# that ran a case instead could have run all of them in the caller's /var.
set -u

if [ "${1:-}" != --inside ]; then
    [ $# -eq 1 ] || { echo "usage: guard.sh sh $0 PROGRAM" >&2; exit 2; }
    # The alias of /var takes a mount of our own; the programs themselves need no root.
    if [ "$(id -u)" -ne 0 ]; then
        echo "hostilerun: needs root to set up the throwaway /var; skipped"
        exit 77
    fi
    # guard.sh's namespace would do, but this one makes sure that /mnt is private too.
    exec unshare --mount --propagation private -- /bin/sh "$0" --inside "$1"
fi
program=$2

# Past this point /var must be guard.sh's throwaway tmpfs; never go on otherwise.
if [ "$(stat -f -c %T /var)" != tmpfs ] || [ ! -f /var/sentinel ]; then
    echo "hostilerun: /var is not guard.sh's throwaway tmpfs here; stopping" >&2
    exit 1
fi
mount -t tmpfs hostilerun /mnt || exit 1
mkdir /mnt/varalias
mount --bind /var /mnt/varalias || { echo "hostilerun: cannot alias /var" >&2; exit 1; }
ln -s /var /mnt/varlink

failed=0
# run MARKER EXPECTED-STATUS NAMESPACE ARGUMENT...: one hostile run of the program. NAMESPACE is
# "allowed", or "none" for a user namespace that may make no more and has no capabilities.
run() {
    marker=$1 expected=$2 namespace=$3
    shift 3
    echo "== $program $* (markers at $marker, namespace $namespace)"
    if [ "$namespace" = none ]; then
        set -- unshare --user --map-root-user -- /bin/sh -c \
            'echo 0 > /proc/sys/user/max_user_namespaces &&
             exec setpriv --bounding-set=-all --inh-caps=-all "$@"' sh "$program" "$@"
    else
        set -- "$program" "$@"
    fi
    GPRSLINK_TEST_PRIVATE_VAR=$marker GPRSLINK_BENCH_PRIVATE_VAR=$marker "$@" > /mnt/out 2>&1
    status=$?
    tail -n 3 /mnt/out
    if [ "$status" -ne "$expected" ]; then
        echo "FAILED: exit status $status, not $expected"
        grep -A 12 -E ': Failure$' /mnt/out | head -n 150
        failed=1
    fi
}

run /var 0 allowed --gtest_list_tests
for spelling in "/var" "/var --gtest_list_tests" "/mnt/varalias --gtest_list_tests=0" \
    "/mnt/varlink --gtest_list_tests=f" "/var --gtest_list_tests=false"; do
    # shellcheck disable=SC2086 # A marker and the arguments, split on purpose.
    set -- $spelling
    marker=$1
    shift
    run "$marker" 1 none "$@"
    grep -q 'refusing to run any test' /mnt/out || {
        echo "FAILED: no reason given for running nothing"
        failed=1
    }
done
[ $failed -eq 0 ] && echo "every hostile run kept to a /var of its own or ran nothing"
exit $failed
