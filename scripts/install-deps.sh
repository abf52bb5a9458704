#!/usr/bin/env bash
# Installs what building, running and testing need on Debian 12, skipping
# what is already there. Needs root (or sudo).
set -euo pipefail

packages=(
  cmake ninja-build g++ clang libclang-rt-14-dev
  qt6-base-dev qt6-image-formats-plugins libgl-dev libfontconfig-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth fonts-dejavu-core
  desktop-file-utils appstream lintian
  shared-mime-info xdg-utils libfile-mimeinfo-perl x11-utils locales
  # gdalinfo and ogrinfo read what maptool writes for GIS programs.
  gdal-bin
  # scripts/check-windows.sh compiles the programs' sources for Windows.
  g++-mingw-w64-x86-64-posix
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
# The decimal-comma tests and the system's reasons in German need this locale.
has_german() { locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; }
[ ${#missing[@]} -eq 0 ] && has_german && exit 0

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "Missing packages: ${missing[*]}. Run this as root (or install sudo) to install them." >&2
    exit 1
  fi
  sudo_cmd=(sudo)
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
has_german || "${sudo_cmd[@]}" localedef -i de_DE -f UTF-8 de_DE.UTF-8
