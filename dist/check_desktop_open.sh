#!/usr/bin/env bash
# A map view opened from the file manager, on an install into a prefix: the
# MIME database and the desktop database are built from what the install
# holds alone, the sample view gets our file type and Ostrav's entry as its
# default, and xdg-open starts the installed Ostrav with the view loaded
# (its caption names the map). Every process started here is ended here.
#   check_desktop_open.sh PREFIX SAMPLE_VIEW
# Exits 77 (a skip) when a tool it needs is missing.
set -euo pipefail
prefix="$(cd "$1" && pwd)"
sample="$(cd "$(dirname "$2")" && pwd)/$(basename "$2")"
mime_type="application/x-maptools-mapview+xml"
entry="io.github.maptools.Ostrav.desktop"

skip() { echo "SKIP: $*"; exit 77; }
for tool in update-mime-database update-desktop-database xdg-mime xdg-open \
            mimetype xwininfo xprop setsid; do
  command -v "$tool" >/dev/null ||
    skip "$tool is missing (scripts/install-deps.sh installs it)"
done
if [ -z "${DISPLAY:-}" ]; then
  command -v xvfb-run >/dev/null || skip "no display and no xvfb-run"
  [ -z "${CHECK_DESKTOP_UNDER_XVFB:-}" ] || { echo "Xvfb gave no display" >&2; exit 1; }
  # From a random display number up: tests running side by side under
  # their own Xvfb would otherwise race for the same first free one. No
  # reset when the last client leaves: xdg-utils looks at the display in
  # passing, and a server that resets then refuses whoever comes next.
  CHECK_DESKTOP_UNDER_XVFB=1 exec xvfb-run -a -n $((100 + RANDOM % 800)) \
    -s "-screen 0 1280x1024x24 -noreset" bash "$0" "$@"
fi

work="$(mktemp -d)"
pgid=""
cleanup() {
  if [ -n "$pgid" ] && kill -0 -- "-$pgid" 2>/dev/null; then
    kill -KILL -- "-$pgid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

# A copy of the install, so that the databases built here leave the
# install itself as it was; a home and configuration of its own, so that
# nothing of the user's (defaults, Ostrav's settings) comes in or is touched.
cp -a "$prefix" "$work/prefix"
mkdir -p "$work/home/data" "$work/home/config"
export XDG_DATA_DIRS="$work/prefix/share"
export XDG_DATA_HOME="$work/home/data"
export XDG_CONFIG_HOME="$work/home/config"
export XDG_CONFIG_DIRS="$work/home/config"
export PATH="$work/prefix/bin:$PATH"
unset XDG_CURRENT_DESKTOP DESKTOP_SESSION QT_QPA_PLATFORM

update-mime-database "$work/prefix/share/mime"
update-desktop-database "$work/prefix/share/applications"

got="$(xdg-mime query filetype "$sample")"
[ "$got" = "$mime_type" ] ||
  { echo "xdg-mime gives $sample the type '$got', not $mime_type" >&2; exit 1; }
got="$(xdg-mime query default "$mime_type")"
[ "$got" = "$entry" ] ||
  { echo "the default for $mime_type is '$got', not $entry" >&2; exit 1; }
echo "ok: $sample is $mime_type, opened with $entry"

# xdg-open waits for the program it starts; both get a session of their own,
# ended as a whole below.
setsid xdg-open "$sample" >"$work/open.log" 2>&1 &
pgid=$!
caption="Ostravel: Isle of Ostrav"
window=""
# The wait bounds a hang, not a speed.
for _ in $(seq 300); do
  window="$(xwininfo -root -tree | awk -v c="\"$caption\":" 'index($0, c) { print $1; exit }')"
  [ -n "$window" ] && break
  kill -0 "$pgid" 2>/dev/null || break
  sleep 0.1
done
if [ -z "$window" ]; then
  echo "no window captioned '$caption' came up" >&2
  cat "$work/open.log" >&2
  exit 1
fi
pid="$(xprop -id "$window" _NET_WM_PID | awk '{ print $3 }')"
exe="$(readlink "/proc/$pid/exe" || true)"
[ "$exe" = "$work/prefix/bin/Ostrav" ] ||
  { echo "the window belongs to '$exe', not the installed Ostrav" >&2; exit 1; }
echo "ok: xdg-open started $exe, captioned '$caption'"

# Ostrav closes on SIGTERM as if its window were closed; xdg-open follows.
kill -TERM -- "-$pgid"
for _ in $(seq 100); do
  kill -0 -- "-$pgid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 -- "-$pgid" 2>/dev/null; then
  echo "the started programs did not end on SIGTERM" >&2
  exit 1
fi
pgid=""
# A sanitized build's report (a leak is told as the program ends) goes
# where Ostrav's errors go.
if grep -q 'SUMMARY: [A-Za-z]*Sanitizer' "$work/open.log"; then
  cat "$work/open.log" >&2
  exit 1
fi
