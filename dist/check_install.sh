#!/usr/bin/env bash
# Checks of `cmake --install` into a fresh prefix.
#   check_install.sh install BUILD_DIR PREFIX  installs the build into PREFIX
#   check_install.sh files PREFIX LIST         PREFIX holds exactly LIST's files
#   check_install.sh desktop PREFIX            desktop-file-validate passes
#   check_install.sh metainfo PREFIX           appstreamcli validate passes
set -euo pipefail

# The files under a folder, relative to it, sorted.
list_files() { (cd "$1" && find . -type f -o -type l) | sed 's|^\./||' | LC_ALL=C sort; }
# The expected list without its comments and blank lines, sorted.
expected_files() { grep -v -e '^#' -e '^$' "$1" | LC_ALL=C sort; }

case "$1" in
  install)
    rm -rf "$3"
    cmake --install "$2" --prefix "$3"
    ;;
  files)
    diff -u <(expected_files "$3") <(list_files "$2") ||
      { echo "installed files differ from $3 (- expected, + installed)" >&2; exit 1; }
    ;;
  desktop)
    shopt -s nullglob
    entries=("$2"/share/applications/*.desktop)
    [ ${#entries[@]} -gt 0 ] || { echo "no desktop entries installed" >&2; exit 1; }
    # Hints are advice; any warning or error fails.
    out="$(desktop-file-validate "${entries[@]}" 2>&1)" || { echo "$out" >&2; exit 1; }
    if grep -v ': hint: ' <<<"$out" | grep -q .; then echo "$out" >&2; exit 1; fi
    ;;
  metainfo)
    shopt -s nullglob
    files=("$2"/share/metainfo/*.metainfo.xml)
    [ ${#files[@]} -gt 0 ] || { echo "no metainfo installed" >&2; exit 1; }
    appstreamcli validate --no-net "${files[@]}"
    ;;
  *)
    echo "usage: $0 install|files|desktop|metainfo ..." >&2
    exit 2
    ;;
esac
