#!/usr/bin/env bash
# Installs the Debian packages that building and playing need, only those that are missing:
#   scripts/install-deps.sh            for ./play.sh
#   scripts/install-deps.sh --tests    for ./test.sh: also those that only the tests and
#                                      benchmarks need
set -euo pipefail

# The compiler and build tools, the libraries the program links, the sound font and the fonts it
# loads, and dbus-send, through which it shows a file in the desktop's file manager.
packages=(
  g++ cmake ninja-build pkg-config ccache mold
  libsdl2-dev libasound2-dev libx11-dev libxrandr-dev
  libfluidsynth-dev timgm6mb-soundfont
  libvorbis-dev libogg-dev
  libfreetype-dev fonts-ipafont-gothic fonts-ipafont-mincho
  dbus-bin
)
# Only the tests and benchmarks: the X server and the window managers that the window tests run
# under (a window manager adds a session to a player's login screen), XTEST, through which they
# act as the person at the display, the session bus and its library for the file-manager test,
# googletest and Google Benchmark; and make, the plain CMake build's default generator.
test_packages=(
  xvfb xauth openbox xfwm4 libxtst-dev
  dbus-daemon libdbus-1-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  make
)

case "${1-}" in
  "") ;;
  --tests) packages+=("${test_packages[@]}") ;;
  *)
    echo "usage: scripts/install-deps.sh [--tests]" >&2
    exit 2
    ;;
esac

# One query for all the packages, so that a run with nothing to install is quick. A package that
# dpkg has never seen is not listed; one that is held counts as installed; one half installed, or
# removed with its settings kept, is installed again.
declare -A installed=()
while read -r status name; do
  [ "$status" = installed ] && installed[$name]=1
done < <(dpkg-query -W -f='${db:Status-Status} ${Package}\n' "${packages[@]}" 2> /dev/null || true)
missing=()
for p in "${packages[@]}"; do
  [ -n "${installed[$p]-}" ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo > /dev/null; then
    echo "Installing packages needs root, and sudo is not installed: as root, run" >&2
    echo "  apt-get install --no-install-recommends ${missing[*]}" >&2
    exit 1
  fi
  sudo=(sudo)
fi
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
