#!/usr/bin/env bash
# Checks of the Debian package that `cpack -G DEB` makes from the build.
#   check_package.sh build BUILD_DIR WORK   packs into WORK and unpacks the
#                                           package into WORK/root
#   check_package.sh files WORK LIST        the package holds exactly LIST's
#                                           files, under /usr
#   check_package.sh lintian WORK           lintian finds no error
#   check_package.sh run WORK PROGRAM       the unpacked PROGRAM shows its
#                                           window and ends cleanly on SIGTERM
set -euo pipefail

package() { ls "$1"/*.deb; }

case "$1" in
  build)
    rm -rf "$3"
    mkdir -p "$3"
    cpack --config "$2/CPackConfig.cmake" -G DEB -B "$3"
    [ "$(ls "$3"/*.deb | wc -l)" -eq 1 ] || { echo "expected one package" >&2; exit 1; }
    dpkg-deb -x "$(package "$3")" "$3/root"
    ;;
  files)
    diff -u <(grep -v -e '^#' -e '^$' "$3" | sed 's|^|usr/|' | LC_ALL=C sort) \
      <(dpkg-deb --fsys-tarfile "$(package "$2")" | tar -t | grep -v '/$' |
        sed 's|^\./||' | LC_ALL=C sort) ||
      { echo "packaged files differ from $3 (- expected, + packaged)" >&2; exit 1; }
    ;;
  lintian)
    # Errors and warnings fail; notes are shown.
    lintian --fail-on error,warning "$(package "$2")"
    ;;
  run)
    program="$2/root/usr/bin/$3"
    [ -x "$program" ] || { echo "$program is missing" >&2; exit 1; }
    QT_QPA_PLATFORM=offscreen "$program" &
    pid=$!
    # The programs catch SIGTERM from the moment their window is shown and the
    # event loop is about to run; /proc tells when that is (SIGTERM, 15, is
    # bit 14 of the caught-signal mask). The waits bound a hang, not a speed.
    for _ in $(seq 600); do
      if ! kill -0 "$pid" 2>/dev/null; then
        rc=0; wait "$pid" || rc=$?
        echo "$3 ended before it showed its window (exit status $rc)" >&2
        exit 1
      fi
      mask="$(awk '/^SigCgt:/ { print $2 }' "/proc/$pid/status")"
      (( (16#$mask >> 14) & 1 )) && break
      sleep 0.1
    done
    kill -TERM "$pid"
    for _ in $(seq 300); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    if kill -0 "$pid" 2>/dev/null; then
      kill -KILL "$pid"
      echo "$3 did not end on SIGTERM" >&2
      exit 1
    fi
    rc=0; wait "$pid" || rc=$?
    [ "$rc" -eq 0 ] || { echo "$3 ended with exit status $rc" >&2; exit 1; }
    ;;
  *)
    echo "usage: $0 build|files|lintian|run ..." >&2
    exit 2
    ;;
esac
