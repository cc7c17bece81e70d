#!/usr/bin/env bash
# The cluster scripts under attack from another local user: a hostile checkout path, a
# state folder somebody else prepared, the process list, loose file modes.
#   tests/scripts/test_scripts.sh SOURCE_DIR
# Everything it makes lives in one mktemp folder, removed at exit. The zavik-db case needs
# the private cluster running (scripts/db start), as every database test does.
set -uo pipefail
SOURCE="$(cd "${1:?usage: test_scripts.sh SOURCE_DIR}" && pwd -P)"
SCRIPTS="$SOURCE/scripts"

passed=0
failed=0
check() {  # check LABEL COMMAND...
  local label="$1"
  shift
  if "$@"; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAILED: $label" >&2
  fi
}

TMP="$(mktemp -d)"
TEST_DB="zavik_scripts_test_$$"
cleanup() {
  [ -n "${created_db:-}" ] && "$SCRIPTS/zavik-db" drop "$TEST_DB" >/dev/null 2>&1
  rm -rf -- "$TMP"
}
trap cleanup EXIT
# The checkouts below must be reachable by the server's account, as a real one is.
chmod 755 "$TMP"
AS_ROOT=""
[ "$(id -u)" -eq 0 ] && AS_ROOT=1

# A copy of the scripts in a checkout of the given path.
checkout() {
  mkdir -p -- "$1/scripts" && cp "$SCRIPTS/lib.sh" "$SCRIPTS/db" "$SCRIPTS/zavik-db" "$1/scripts/"
}

# --- scripts/db env quotes every value for the shell -----------------------------------
hostile="$TMP/co 'x\$(touch pwned1)' \"\`touch pwned2\`\" \$HOME;touch pwned3 \\"
checkout "$hostile"
env_out="$(cd "$TMP" && env -u ZAVIK_STATE_DIR -u ZAVIK_ROLE_PASSWORD_FILE PATH="$PATH" \
  bash -c 'eval "$("$1/scripts/db" env)" && printf "%s\n" "$PGHOST" "$ZAVIK_ROLE_PASSWORD_FILE" "${PATH%%:*}"' \
  _ "$hostile" 2>&1)"
check "db env ran no command of the checkout's path" test -z "$(cd "$TMP" && ls -d pwned* 2>/dev/null)"
check "db env gives the paths exactly" test "$env_out" = "$hostile/.state/pg/socket
$hostile/.state/role-password
$hostile/scripts"

# --- a state folder somebody else prepared is refused -----------------------------------
# Each: how the folder was planted. Nothing may be written into it, or through it.
plant() {
  local kind="$1" state="$2"
  case "$kind" in
    link) mkdir -m 700 "$TMP/target-$kind" && ln -s "$TMP/target-$kind" "$state" ;;
    loose) mkdir -m 755 "$state" ;;
    writable) mkdir -m 777 "$state" ;;
    foreign) mkdir -m 700 "$state" && chown nobody "$state" ;;
    open-parent) mkdir -m 777 "$TMP/open-$kind" && mkdir -m 700 "$TMP/open-$kind/state" ;;
  esac
}
kinds=(link loose writable open-parent)
[ -n "$AS_ROOT" ] && kinds+=(foreign)
for kind in "${kinds[@]}"; do
  state="$TMP/planted-$kind"
  [ "$kind" = open-parent ] && state="$TMP/open-$kind/state"
  plant "$kind" "$state"
  before="$(ls -laR "$state/" 2>/dev/null)"
  for command in "db env" "db start" "db status" "db stop" "zavik-db list" "zavik-db create $TEST_DB"; do
    read -r script verb rest <<<"$command"
    out="$(ZAVIK_STATE_DIR="$state" ZAVIK_ROLE_PASSWORD_FILE="$TMP/none" "$SCRIPTS/$script" $verb $rest 2>&1 </dev/null)"
    status=$?
    check "$kind: $command fails" test "$status" -ne 0
    check "$kind: $command says why" grep -q "refusing the state folder" <<<"$out"
  done
  check "$kind: nothing was written into the planted folder" test "$before" = "$(ls -laR "$state/" 2>/dev/null)"
done

# --- a new state folder: the invoking user's, exact mode, never through a link ------------
fresh() (
  export ZAVIK_STATE_DIR="$1"
  source "$SCRIPTS/lib.sh"
  make_state && stat -c '%U %a' -- "$STATE"
)
expected_mode=700
[ -n "$AS_ROOT" ] && expected_mode=710
check "make_state makes the folder with mode $expected_mode" test "$(fresh "$TMP/fresh")" = "$(id -un) $expected_mode"
check "make_state accepts the folder it made" test "$(fresh "$TMP/fresh")" = "$(id -un) $expected_mode"
ln -s "$TMP/fresh" "$TMP/fresh-link"
check "make_state refuses a link to a good folder" test -z "$(fresh "$TMP/fresh-link" 2>/dev/null)"

# --- as root, a checkout closed to other accounts keeps its state under /var/tmp ----------
if [ -n "$AS_ROOT" ]; then
  mkdir -m 700 "$TMP/closed"
  checkout "$TMP/closed/co"
  closed_host="$(env -u ZAVIK_STATE_DIR "$TMP/closed/co/scripts/db" env | sed -n 's/^export PGHOST=//p')"
  check "a closed checkout's state goes under /var/tmp" \
    grep -Eq '^/var/tmp/zavik-state-[0-9a-f]{12}/pg/socket$' <<<"$closed_host"
fi

# --- zavik-db passes the role password on no command line and in no environment -------------
# A psql that writes down how it was called, then runs the real one.
mkdir -m 700 "$TMP/bin"
cat >"$TMP/bin/psql" <<WRAPPER
#!/usr/bin/env bash
{ printf 'argv:'; printf ' %s' "\$@"; printf '\n'; env; } >>"$TMP/psql-calls"
exec "$(command -v psql)" "\$@"
WRAPPER
chmod 700 "$TMP/bin/psql"
word="$(head -c 12 /dev/urandom | od -An -tx1 | tr -d ' \n')"
password="Senha $word 'com' \\ \"aspas\""
printf '%s\n' "$password" >"$TMP/role-password"
eval "$("$SCRIPTS/db" env)"
if "$SCRIPTS/db" status >/dev/null; then
  PATH="$TMP/bin:$PATH" ZAVIK_ROLE_PASSWORD_FILE="$TMP/role-password" "$SCRIPTS/zavik-db" create "$TEST_DB" >/dev/null &&
    created_db=1
  check "zavik-db create with a password of blanks and quotes" test -n "${created_db:-}"
  check "psql was called" test -s "$TMP/psql-calls"
  check "no psql command line or environment held the password" \
    test -z "$(grep -F -e "$word" "$TMP/psql-calls")"
  # The database took exactly that password (sent here the same way, as COPY data).
  escaped="${password//\\/\\\\}"
  answer="$(printf '%s\n' 'create temporary table t (v text);' 'copy t from stdin;' "$escaped" '\.' \
    'select "ZAVIK"."CONFERE_SENHA_PAPEL"(v) from t;' | PGCLIENTENCODING=UTF8 psql -X -Atq -d "$TEST_DB")"
  check "the database checks the password of that file" test "$answer" = t
else
  check "the private cluster runs (scripts/db start)" false
fi

# --- every file and folder of the live state folder is closed to other users --------------
state="$(bash -c 'source "$0"; printf %s "$STATE"' "$SCRIPTS/lib.sh")"
check "the state folder exists" test -d "$state"
check "the state folder has mode $expected_mode" test "$(stat -c %a -- "$state")" = "$expected_mode"
check "the role password file has mode 600" test "$(stat -c %a -- "$state/role-password")" = 600
check "nothing in the state folder is open to other users" test -z "$(find "$state" -mindepth 1 -perm /007 -print -quit)"
check "the cluster folder has mode 700" test "$(stat -c %a -- "$state/pg")" = 700

echo "scripts: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
