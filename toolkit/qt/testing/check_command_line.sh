#!/usr/bin/env bash
# The command line of a window program, run as a user runs it but without a
# display: help, the version and usage errors are answered before any window
# (or the need of a display) comes in.
#   check_command_line.sh PROGRAM NAME VERSION
set -euo pipefail
program="$1" name="$2" version="$3"
display=""
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

# expect STATUS STDOUT_START STDERR_START ARGS...: an empty start expects an
# empty stream.
expect() {
  local status="$1" out="$2" err="$3"
  shift 3
  local rc=0
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
    ${display:+DISPLAY="$display"} \
    "$program" "$@" >"$work/out" 2>"$work/err" </dev/null || rc=$?
  local problem=""
  [ "$rc" -eq "$status" ] || problem="exit status $rc, not $status"
  if [ -z "$out" ]; then
    [ ! -s "$work/out" ] || problem="$problem; unexpected output"
  else
    cmp -s <(printf '%s' "$out") <(head -c ${#out} "$work/out") ||
      problem="$problem; output does not start with '$out'"
  fi
  if [ -z "$err" ]; then
    [ ! -s "$work/err" ] || problem="$problem; unexpected error output"
  else
    cmp -s <(printf '%s' "$err") <(head -c ${#err} "$work/err") ||
      problem="$problem; errors do not start with '$err'"
  fi
  if [ -n "$problem" ]; then
    failures=$((failures + 1))
    echo "FAIL: $name $*: $problem" >&2
    sed 's/^/  out: /' "$work/out" >&2
    sed 's/^/  err: /' "$work/err" >&2
  else
    echo "ok: $name $*"
  fi
}

expect 0 "Usage: $name [OPTION]... [" "" --help
expect 0 "Usage: $name [OPTION]... [" "" -h
expect 0 "$name $version"$'\n' "" --version
expect 2 "" "$name: Unknown option 'bogus'." --bogus
expect 2 "" "$name: Unknown option 'platform'." -platform offscreen
expect 2 "" "$name: one " one two
# Without help asked for, the window needs a display, file or not.
expect 1 "" "$name needs a display"
expect 1 "" "$name needs a display" "$work/some file"
# A display named but not there: a clear word, not Qt's abort.
display=":$((40000 + RANDOM % 20000))"
if [ ! -e "/tmp/.X11-unix/X${display#:}" ]; then
  expect 1 "" "$name needs a display"
fi
display=""

[ "$failures" -eq 0 ] || { echo "$failures case(s) failed" >&2; exit 1; }
