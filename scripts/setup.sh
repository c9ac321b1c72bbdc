#!/usr/bin/env bash
# Installs the Debian/Ubuntu packages the build and the tests need (only the
# missing ones), then configures and builds into ./build.
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(
  build-essential cmake ninja-build pkg-config lld clang-format git
  qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev libqt6opengl6-dev libgl-dev
  qt6-qpa-plugins libqt6multimedia6
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  libbenchmark-dev libxcb1-dev
  xvfb xauth xdotool x11-utils x11-apps imagemagick python3
  openbox tint2 wmctrl
  fonts-dejavu-core fonts-noto-cjk
  dpkg-dev file desktop-file-utils appstream man-db groff-base
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if ((${#missing[@]})); then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

BUILD_DIR="${VP_BUILD_DIR:-build}"
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="${VP_BUILD_TYPE:-RelWithDebInfo}" \
  -DVP_WERROR="${VP_WERROR:-OFF}"
cmake --build "$BUILD_DIR" --parallel "$(nproc)"
