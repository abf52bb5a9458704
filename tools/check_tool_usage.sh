#!/usr/bin/env bash
# A tool maker's command line: an option it does not know, or a wrong number
# of names, is a usage error (status 2, the usage line on standard error)
# that writes nothing, rather than a file named after the option.
#   check_tool_usage.sh PROGRAM NAME OPERAND...
# The operands are a command line the tool would take; each case spoils it.
set -euo pipefail
program="$1" name="$2"
shift 2
operands=("$@")
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

# expect STDERR_START ARGS...: run in an empty folder, which must stay so.
expect() {
  local err="$1"
  shift
  local rc=0
  mkdir "$work/run"
  (cd "$work/run" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
    timeout 60 "$program" "$@" >"$work/out" 2>"$work/err" </dev/null) || rc=$?
  local problem=""
  [ "$rc" -eq 2 ] || problem="exit status $rc, not 2"
  [ ! -s "$work/out" ] || problem="$problem; unexpected output"
  cmp -s <(printf '%s' "$err") <(head -c ${#err} "$work/err") ||
    problem="$problem; errors do not start with '$err'"
  grep -qx "usage: $name .*" "$work/err" || problem="$problem; no usage line"
  [ -z "$(ls -A "$work/run")" ] || problem="$problem; wrote $(ls -A "$work/run")"
  if [ -n "$problem" ]; then
    failures=$((failures + 1))
    echo "FAIL: $name $*: $problem" >&2
    sed 's/^/  err: /' "$work/err" >&2
  else
    echo "ok: $name $*"
  fi
  rm -rf "$work/run"
}

last=$((${#operands[@]} - 1))
expect "$name: unknown option '--help'" --help "${operands[@]:1}"
expect "$name: unknown option '-x'" "${operands[@]:0:last}" -x
expect "usage: $name "
expect "usage: $name " "${operands[@]}" one_more one_more

[ "$failures" -eq 0 ] || { echo "$failures case(s) failed" >&2; exit 1; }
