#!/bin/sh
# Runs a command as root. Any other user becomes root in a new user namespace, which grants
# nothing outside it.
[ "$(id -u)" -eq 0 ] || set -- unshare --map-root-user "$@"
exec "$@"
