# shellcheck shell=sh disable=SC2034
# Shared by the GPRS scripts: messages, the lock between them, and control of gprs_link.sh.
set -u
umask 022
# shellcheck source-path=SCRIPTDIR source=gprs_messages.sh
. /var/script/gprs_messages.sh
# The modem's answers and the tools' output are read in the C locale, whatever the viewer's.
export LC_ALL=C PATH="$PATH:/usr/sbin:/sbin"

# Only root can enter this directory. It holds:
#   daemon    the identity and mode of gprs_link.sh    pppd     the identity of its pppd
#   address   the link's address, while it is up       armed    exists while demand is on
#   log       the last dial (log.old: the one before)  login    pppd's user and password
run=/var/run/gprs

# Sets $now to the seconds since boot. Unlike the date, they never jump.
read_clock() { IFS=. read -r now _ </proc/uptime; }

# Between these two calls SIGTERM is only noted; the second one then exits.
defer_sigterm() { terminated=; trap 'terminated=1' TERM; }
allow_sigterm() { trap - TERM; [ -z "$terminated" ] || exit 143; }

# identify PID: sets $identity to PID.STARTTIME, which a reused pid does not match.
# Fails if the process is gone or a zombie.
identify() {
    identity=''
    read -r stat 2>/dev/null <"/proc/$1/stat" || return
    # shellcheck disable=SC2086
    set -- "$1" ${stat##*) }
    identity=$1.${21}
    [ "$2" != Z ]
}
alive() { [ -n "$1" ] && identify "${1%.*}" && [ "$identity" = "$1" ]; }

# Not every busybox has flock. Each contender creates a file instead, and holds the lock if no
# other live process has one. A killed holder therefore blocks nobody.
lock() {
    read_clock
    lock_requested=$now
    identify $$
    lock_file=$run/lock-$identity
    [ -d /var/lock ] || mkdir -p /var/lock 2>/dev/null
    # Private even if it was there before with looser rights, since it holds the login.
    (umask 077 && mkdir -p $run && chmod 700 $run) 2>/dev/null
    until try_lock; do
        rm -f "$lock_file"
        within 13 || fail "another GPRS command is still running"
        sleep "0.$(($$ % 3 + 1))"
    done
    defer_sigterm
}
try_lock() {
    true 2>/dev/null >"$lock_file" || fail "cannot write to %s" "$run"
    for file in "$run"/lock-*; do
        [ "$file" = "$lock_file" ] && continue
        alive "${file##*-}" && return 1
        rm -f "$file"
    done
    return 0
}
unlock() { rm -f "$lock_file"; allow_sigterm; }

# within SECONDS: true until that long after lock was called. All of stop's timeouts count from
# there, so that they cannot add up to more than its 15 s.
within() { read_clock; [ "$now" -lt $((lock_requested + $1)) ]; }

# True while gprs_link.sh or its pppd runs. Sets $daemon, $pppd and $mode (manual or demand).
link_running() {
    daemon='' pppd='' mode=''
    read -r daemon mode 2>/dev/null <$run/daemon
    read -r pppd 2>/dev/null <$run/pppd
    alive "$daemon" || alive "$pppd"
}

forget_link() {
    # A killed pppd leaves the modem locked.
    read -r pppd 2>/dev/null <$run/pppd && for file in /var/lock/LCK..*; do
        read -r owner 2>/dev/null <"$file" && [ "$owner" = "${pppd%.*}" ] && rm -f "$file"
    done
    rm -f $run/daemon $run/pppd $run/address $run/login
}
rotate_log() { [ ! -e $run/log ] || mv -f $run/log $run/log.old; }

# start_link manual|demand: starts gprs_link.sh in its own session, so that it outlives the
# window and the host, and opens its log on descriptor 3. Needs the lock.
start_link() {
    [ ! -e $run/address ] || rm -f $run/address
    rotate_log
    : >$run/log
    setsid /var/script/gprs_link.sh "$1" </dev/null >>$run/log 2>&1 3<&- &
    identify $!
    daemon=$identity
    echo "$daemon $1" >$run/daemon || fail "cannot write to %s" "$run"
    exec 3<$run/log
}

# follow_link STATE: relays the messages of the link just started. Succeeds once the link has
# reached STATE (tell_state), and fails if the link ends first.
follow_link() {
    while sleep 0.1; do
        alive "$daemon" && result='' || result=1
        relayed=''
        while read -r line <&3; do
            case $line in "GPRS: "*) relayed=$relayed$newline$line ;; esac
            case $line in "state: $1") result=0 && break ;; esac
        done
        [ -z "$relayed" ] || print_message "${relayed#"${newline}GPRS: "}"
        [ -z "$result" ] || return "$result"
    done
}
# The messages are in the viewer's language, so follow_link waits for this line instead.
tell_state() { echo "state: $1"; }

# Stops gprs_link.sh, pppd and a dial in progress. Needs the lock.
stop_link() {
    # The second SIGTERM reaches a pppd that was only being started at the first.
    signal_link TERM 3 || signal_link TERM 10 || signal_link KILL 13 || return
    [ -z "$daemon$pppd" ] || forget_link
}
signal_link() {
    link_running || return 0
    kill "-$1" "-${daemon%.*}" 2>/dev/null
    while link_running; do
        within "$2" || return 1
        sleep 0.1
    done
}
