#!/usr/bin/env bash
# Installs every package the build, the tests and the host checks need, from
# Debian's archive. Safe to run again: it installs only what is missing and is
# quiet when everything is already present.
set -euo pipefail

PACKAGES=(
  # toolchain
  g++ clang libclang-rt-14-dev cmake ninja-build pkg-config
  # tests and benchmarks
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  # GUI layer: cairo, pango, xcb, fonts, file dialogs, headless X
  libcairo2-dev libpng-dev libpango1.0-dev libxcb1-dev libxcb-randr0-dev libxcb-shm0-dev libxcb-xtest0-dev libfontconfig-dev
  fonts-liberation fonts-comic-neue zenity xvfb x11-apps
  # VST3 SDK subset
  juce-modules-source-data
  # real host and the benchmark peer
  ardour x42-plugins
  # the real host's GUI driven under Xvfb: window manager, input, screenshots, pixels
  openbox xdotool imagemagick x11-utils python3-pil
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
