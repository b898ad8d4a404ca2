#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need, only when one is missing.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config ccache mold
  libsdl2-dev libasound2-dev libxrandr-dev
  libfluidsynth-dev timgm6mb-soundfont
  libvorbis-dev libogg-dev
  libfreetype-dev fonts-ipafont-gothic fonts-ipafont-mincho
  xvfb xauth libxtst-dev
  openbox xfwm4
  dbus-bin dbus-daemon libdbus-1-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
