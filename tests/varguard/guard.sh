#!/bin/sh
# guard.sh PROGRAM [ARGUMENT...]
# Runs one test program in a throwaway /var: a tmpfs in a mount namespace of its own, filled with
# sentinel files first. The program must mount a /var of its own over it, so the sentinels must
# all survive; if one does not, the run fails whatever the program's exit status. CTest starts
# every test program through this script, and so does the discovery of their cases.
set -u

# The mounts take root. As any other user the program runs as it is: it still mounts its own /var
# in a user namespace, and the machine's is not writable to it.
[ "$(id -u)" -eq 0 ] || exec "$@"

if [ "${1:-}" != --inside ]; then
    # Propagation must be private, or the tmpfs would show in the machine's /var. See
    # mount_namespaces(7).
    exec unshare --mount --propagation private -- /bin/sh "$0" --inside "$@"
fi
shift

# Past this point /var must be the throwaway tmpfs, empty; never go on otherwise.
empty() { for entry in /var/* /var/.[!.]* /var/..?*; do [ ! -e "$entry" ] || return 1; done; }
if ! mount -t tmpfs varguard /var || ! empty; then
    echo "guard: cannot put a fresh tmpfs on /var; running nothing" >&2
    exit 1
fi

mkdir /var/etc /var/script /var/bin /var/log
for file in /var/sentinel /var/etc/sentinel /var/etc/.demandppp /var/bin/sentinel \
    /var/log/sentinel; do
    echo kept > "$file"
done
# Scripts a plugin would run: had one run here, /var/ran would tell.
for script in gprs_script.sh gprsdemand_script.sh; do
    printf '#!/bin/sh\necho "%s %s" >> /var/ran\n' "$script" "\$1" > /var/script/$script
done
chmod 755 /var/script/*
# A change of content, size, mode or type shows in one of these, and so does a new file.
listing() { find /var -printf '%p %y %s %m %T@\n'; }
before=$(listing)

# The names the test programs once took a private /var's place from: they must take nothing from
# them now.
GPRSLINK_TEST_PRIVATE_VAR=/var GPRSLINK_BENCH_PRIVATE_VAR=/var "$@"
status=$?

after=$(listing)
if [ "$after" != "$before" ]; then
    echo "guard: FAILED: $1 changed the /var it was started in:" >&2
    printf '%s\n' "$before" > /var/.guard-before
    printf '%s\n' "$after" | diff /var/.guard-before - >&2
    [ "$status" -ne 0 ] || status=1
fi
exit "$status"
