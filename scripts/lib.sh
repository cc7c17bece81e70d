# Shared settings of the project's scripts: where the private cluster lives and how
# its commands are run. Sourced, not executed.

# Everything the scripts make is for the invoking user alone, whatever the caller's umask.
umask 077
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd -P)"

die() { echo "$(basename "$0"): $*" >&2; exit 1; }

# PostgreSQL refuses to run as root. As root the server runs as zavik-pg, a system
# account of the project's own that nothing else runs as: whatever reaches the socket is
# the cluster's superuser (local connections are trusted), and the socket's folder is
# open to that account alone (root passes anyway). A shared account such as `postgres`
# would hand the cluster to every service running under it. scripts/setup makes it.
# Otherwise the server runs as the invoking user, in a folder closed to everyone else.
if [ "$(id -u)" -eq 0 ]; then
  PG_OS_USER=zavik-pg
  PGUSER_NAME=postgres
  # From /: the server's account may not enter the caller's working folder.
  as_pg() { (cd / && exec runuser -u "$PG_OS_USER" -- "$@"); }
else
  PG_OS_USER="$(id -un)"
  PGUSER_NAME="$(id -un)"
  as_pg() { "$@"; }
fi

# Whether every folder from / down to $1 lets any account pass through.
open_to_all() {
  local dir="$1" mode
  while :; do
    mode="$(stat -c %a -- "$dir" 2>/dev/null)" || return 1
    [ $((8#$mode & 1)) -eq 1 ] || return 1
    [ "$dir" = / ] && return 0
    dir="$(dirname -- "$dir")"
  done
}

# The state folder: the role password, the cluster and its socket. The server's account
# must reach it; a checkout inside a closed home folder keeps it under /var/tmp instead,
# in a folder named after the checkout (check_state refuses one somebody else prepared).
if [ -n "${ZAVIK_STATE_DIR:-}" ]; then
  STATE="$ZAVIK_STATE_DIR"
elif [ "$PG_OS_USER" != "$(id -un)" ] && ! open_to_all "$ROOT"; then
  STATE="/var/tmp/zavik-state-$(printf '%s' "$ROOT" | sha256sum | cut -c1-12)"
else
  STATE="$ROOT/.state"
fi
PGDIR="$STATE/pg"
PGDATA_DIR="$PGDIR/data"
PGSOCK="$PGDIR/socket"
PGLOG="$PGDIR/server.log"
PGBIN="$(pg_config --bindir 2>/dev/null || echo /usr/lib/postgresql/15/bin)"
[ -x "$PGBIN/initdb" ] || PGBIN=/usr/lib/postgresql/15/bin
PG_PORT=5432
ROLE_PASSWORD_FILE="$STATE/role-password"

# The mode of the state folder: the invoking user's alone, or, when the server runs as
# its own account, passable (not readable) by that account's group.
if [ "$PG_OS_USER" = "$(id -un)" ]; then STATE_MODE=700; else STATE_MODE=710; fi

export PGHOST="$PGSOCK" PGPORT="$PG_PORT" PGUSER="$PGUSER_NAME" PGDATABASE=postgres
# The password zavik-db gives a new database: the deployment's, unless the caller names
# another file (a test program its own).
export ZAVIK_ROLE_PASSWORD_FILE="${ZAVIK_ROLE_PASSWORD_FILE:-$ROLE_PASSWORD_FILE}"

# Why the state folder cannot be trusted, or nothing when it can: a real folder (not a
# link), owned by the invoking user, with exactly the mode make_state gives it, in a
# parent folder where nobody else can replace it. Anything else may hold a password file,
# links into our files or a socket planted by someone else.
state_problem() {
  [ -L "$STATE" ] && { echo "$STATE is a symbolic link"; return; }
  [ -d "$STATE" ] || { echo "$STATE is not a folder"; return; }
  local owner group mode parent
  read -r owner group mode <<<"$(stat -c '%u %g %a' -- "$STATE")"
  [ "$owner" = "$(id -u)" ] || { echo "$STATE belongs to user $(stat -c %U -- "$STATE"), not $(id -un)"; return; }
  [ "$mode" = "$STATE_MODE" ] || { echo "$STATE has mode $mode, not $STATE_MODE"; return; }
  if [ "$STATE_MODE" != 700 ] && [ "$group" != "$(id -g "$PG_OS_USER" 2>/dev/null)" ]; then
    echo "$STATE is not in the group of $PG_OS_USER"
    return
  fi
  parent="$(dirname -- "$STATE")"
  read -r owner mode <<<"$(stat -L -c '%u %a' -- "$parent")"
  if [ $((8#$mode & 8#022)) -ne 0 ] && [ $((8#$mode & 8#1000)) -eq 0 ]; then
    echo "$parent can be written by others and is not sticky: $STATE could be replaced"
  elif [ "$owner" != 0 ] && [ "$owner" != "$(id -u)" ]; then
    echo "$parent belongs to another user"
  fi
}

# Dies unless the state folder is missing or trustworthy.
check_state() {
  [ -e "$STATE" ] || [ -L "$STATE" ] || return 0
  local problem
  problem="$(state_problem)"
  [ -z "$problem" ] ||
    die "refusing the state folder: $problem. It was not made by these scripts (or by an older version of them); remove it, or stop its cluster and move it away, and run again."
}

# Makes the state folder (never through a link, never one that exists already).
make_state() {
  check_state
  if [ ! -e "$STATE" ]; then
    # Not -p: if something appeared there meanwhile, mkdir fails and check_state says why.
    mkdir -m 700 -- "$STATE" 2>/dev/null || true
    if [ "$STATE_MODE" != 700 ] && [ -d "$STATE" ] && [ ! -L "$STATE" ] && [ -O "$STATE" ]; then
      chgrp -h "$(id -g "$PG_OS_USER")" -- "$STATE" && chmod "$STATE_MODE" -- "$STATE"
    fi
  fi
  local problem
  problem="$(state_problem)"
  [ -z "$problem" ] || die "refusing the state folder: $problem"
}
