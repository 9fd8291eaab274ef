#!/usr/bin/env bash
# Installs the Debian packages that building, testing and running Horalux need,
# and only those that are missing. Nothing is fetched from anywhere but apt.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-qpa-plugins libgl-dev
  fonts-dejavu-core fontconfig
  clang libclang-rt-14-dev clang-format libtsan2
  qt6-wayland weston
  python3 dpkg-dev desktop-file-utils appstream man-db
  tzdata locales
  libgeonames0 libgeonames-dev libgeonames-common libglib2.0-dev gettext
  libnova-dev xplanet-images python3-ephem
  xvfb openbox x11-utils
  dbus at-spi2-core python3-pyatspi
  libx11-dev libxtst-dev
  valgrind
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing Debian packages: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq || true
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
