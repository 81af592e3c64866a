#!/usr/bin/env bash
# Installs everything a fresh Debian 12 machine needs to build, run and test
# the launcher. Safe to run again: it only installs what is missing.
set -euo pipefail

need_root() { if [ "$(id -u)" -ne 0 ]; then echo "setup: run as root (apt-get)" >&2; exit 1; fi; }

PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix binutils-mingw-w64
  g++-mingw-w64-i686-win32 g++-mingw-w64-x86-64-win32
  libjpeg62-turbo-dev libjpeg-turbo-progs libgtest-dev libgmock-dev clang libclang-rt-14-dev
  wine wine64 xvfb xdotool x11-utils imagemagick libx11-dev
  fonts-comic-neue fonts-liberation dpkg-dev xorriso genisoimage libarchive-tools p7zip-full nlohmann-json3-dev
  locales libstb-dev python3 python3-markdown unzip chromium time
)

missing=()
for p in "${PACKAGES[@]}" wine32:i386; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  need_root
  export DEBIAN_FRONTEND=noninteractive
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    dpkg --add-architecture i386
  fi
  # Source lines are needed to fetch libjpeg-turbo's Debian source for the
  # MinGW builds.
  if [ ! -f /etc/apt/sources.list.d/debian-src.sources ] && [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources > /etc/apt/sources.list.d/debian-src.sources
  fi
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# deb-src may still be missing when every package was already there.
if [ ! -f /etc/apt/sources.list.d/debian-src.sources ] && [ -f /etc/apt/sources.list.d/debian.sources ]; then
  need_root
  sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources > /etc/apt/sources.list.d/debian-src.sources
  apt-get update -qq
fi
# Wine takes a Windows code page from the locale, and reads the Linux file
# names in it only when the C library has that locale: the tests of Greek
# file names run in a Greek (1253) and a Western (1252) one, the front end's
# tests of the system's texts also in a Russian (1251) one.
for loc in el_GR en_US ru_RU; do
  if ! locale -a 2>/dev/null | grep -qix "$loc.utf8"; then
    need_root
    localedef -i "$loc" -f UTF-8 "$loc.UTF-8"
  fi
done
echo "setup: all packages present"
