# Shared settings of the project's scripts: where the private cluster lives and how
# its commands are run. Sourced, not executed.
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
STATE="${ZAVIK_STATE_DIR:-$ROOT/.state}"
# As root the server runs as `postgres`, which must reach the state folder. A checkout
# inside a closed home folder keeps its state in a folder of its own under /var/tmp.
if [ -z "${ZAVIK_STATE_DIR:-}" ] && [ "$(id -u)" -eq 0 ] && ! runuser -u postgres -- /usr/bin/test -x "$ROOT" 2>/dev/null; then
  STATE="/var/tmp/zavik-state-$(printf '%s' "$ROOT" | sha256sum | cut -c1-12)"
fi
PGDIR="$STATE/pg"
PGDATA_DIR="$PGDIR/data"
PGSOCK="$PGDIR/socket"
PGLOG="$PGDIR/server.log"
PGBIN="$(pg_config --bindir 2>/dev/null || echo /usr/lib/postgresql/15/bin)"
[ -x "$PGBIN/initdb" ] || PGBIN=/usr/lib/postgresql/15/bin
PG_PORT=5432
ROLE_PASSWORD_FILE="$STATE/role-password"

# PostgreSQL refuses to run as root: as root the server runs as the unprivileged
# `postgres` account that the Debian package creates.
if [ "$(id -u)" -eq 0 ]; then
  PG_OS_USER=postgres
  PGUSER_NAME=postgres
  as_pg() { runuser -u postgres -- "$@"; }
else
  PG_OS_USER="$(id -un)"
  PGUSER_NAME="$(id -un)"
  as_pg() { "$@"; }
fi

export PGHOST="$PGSOCK" PGPORT="$PG_PORT" PGUSER="$PGUSER_NAME" PGDATABASE=postgres
export ZAVIK_ROLE_PASSWORD_FILE="$ROLE_PASSWORD_FILE"

die() { echo "$(basename "$0"): $*" >&2; exit 1; }
