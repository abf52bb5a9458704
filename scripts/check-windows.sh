#!/usr/bin/env bash
# Checks that every source of the programs compiles for Windows: syntax only,
# with the mingw-w64 cross compiler against this machine's Qt headers. Nothing
# is linked or run; it catches POSIX-only calls and headers before a Windows
# build does. Tests, benchmarks, fuzz targets and the tools that only run at
# build time are left out. Prints each failing file with its first errors and
# exits non-zero if any fails.
set -euo pipefail
cd "$(dirname "$0")/.."

compiler=${WINDOWS_CXX:-x86_64-w64-mingw32-g++-posix}
qt=${QT_INCLUDE_DIR:-/usr/include/x86_64-linux-gnu/qt6}
if ! command -v "$compiler" >/dev/null 2>&1; then
  echo "check-windows: $compiler is missing (scripts/install-deps.sh installs it)" >&2
  exit 1
fi
if [ ! -d "$qt/QtCore" ]; then
  echo "check-windows: no Qt headers in $qt (scripts/install-deps.sh installs them)" >&2
  exit 1
fi

# Every source under the programs' folders, so that a new one is checked
# without being listed here; make_program_pixels decodes the icon at build
# time and never ships, and the platform seam's POSIX side is built only
# there (CMake picks the side).
mapfile -t sources < <(git ls-files --cached --others --exclude-standard \
    -- 'toolkit/*.cpp' 'spawn_editor/*.cpp' 'coord_finder/*.cpp' \
       'maptool/*.cpp' |
  grep -vE '(^|/)(tests|testing)/' |
  grep -vx 'toolkit/qt/make_program_pixels.cpp' |
  grep -vE '(^|/)platform/posix_[^/]*\.cpp$' |
  while read -r f; do [ -f "$f" ] && echo "$f"; done)
if [ ${#sources[@]} -eq 0 ]; then
  echo "check-windows: no sources found" >&2
  exit 1
fi

# What CMake hands the programs: the Qt modules they use and the values the
# build stamps in (any will do for a syntax check).
flags=(
  -fsyntax-only -std=c++20
  -I. -isystem "$qt"
  -isystem "$qt/QtCore" -isystem "$qt/QtGui" -isystem "$qt/QtWidgets"
  -isystem "$qt/QtXml"
  -DQT_CORE_LIB -DQT_GUI_LIB -DQT_WIDGETS_LIB -DQT_XML_LIB -DUNICODE
  -D_UNICODE '-DMAPTOOLS_VERSION="0"' '-DAPP_ID="check"'
)

log=$(mktemp -d)
trap 'rm -rf "$log"' EXIT
export compiler log
check_one() {
  local out="$log/${1//\//_}.txt"
  if ! "$compiler" "${@:2}" "$1" >"$out" 2>&1; then
    {
      echo "FAILED: $1"
      grep -m 8 -E 'error|fatal' "$out" | sed 's/^/  /'
    } >"$out.failed"
  fi
}
export -f check_one
printf '%s\n' "${sources[@]}" |
  xargs -P2 -I{} bash -c 'check_one "$@"' _ {} "${flags[@]}"

failed=("$log"/*.failed)
if [ -e "${failed[0]}" ]; then
  cat "${failed[@]}"
  echo "check-windows: ${#failed[@]} of ${#sources[@]} sources do not compile for Windows" >&2
  exit 1
fi
echo "check-windows: all ${#sources[@]} sources of the programs compile for Windows"
