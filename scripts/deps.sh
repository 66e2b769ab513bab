#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the tests and the demo need (as root).
# Packages already present are not asked for again, so a prepared machine needs no network.
set -euo pipefail
packages=(
  cmake g++ make pkg-config file
  qt6-base-dev qt6-serialport-dev qt6-svg-dev libgl-dev
  qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
  clang-14 libclang-rt-14-dev clang-format-14
  xvfb xauth fonts-wqy-microhei fonts-dejavu-core
  openbox
  ser2net libgensio4
  dbus-daemon at-spi2-core python3-pyatspi
  dpkg-dev lintian desktop-file-utils appstream systemd
  libcpp-httplib-dev python3-jsonschema
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
