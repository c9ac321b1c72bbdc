# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash disable=SC2034
# Sourced by start-clock.sh, run-tests.sh and setup.sh from the repository's
# root: the package lists, quiet stages whose output goes to a log, and the
# one build configuration all three keep. Every script configures the same
# folder with the same options, so none of them rebuilds what another built;
# the tests are extra targets of that configuration.
#
#   vp_init_log NAME              the log is $VP_BUILD_DIR/NAME.log (new each run)
#   vp_stage TEXT CMD [ARG...]    one line on the terminal (with the time taken and
#                                 the build steps run), the output in the log; on
#                                 failure the stage's output and the log's path
#   vp_install_packages PKG...    installs those not installed yet (apt-get)
#   vp_configure                  configures $VP_BUILD_DIR
#   vp_build TEXT [TARGET...]     builds the targets (all when none given)

VP_BUILD_DIR="${VP_BUILD_DIR:-build}"

# What the clock needs to be built and to run: compilers and Qt's
# development files, the Qt platform plugin, GStreamer for alarm sounds, a
# Latin and a CJK font (the Japanese language file), and xdg-open, through
# which Help, files, web pages and e-mail open.
VP_BUILD_PACKAGES=(
  build-essential cmake ninja-build pkg-config ccache
  qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev libqt6opengl6-dev libgl-dev
  libxcb1-dev libxkbcommon-dev
  qt6-qpa-plugins libqt6multimedia6 gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  fonts-dejavu-core fonts-noto-cjk xdg-utils
)
# What the tests, the benchmarks and the checks of style and of the package
# add: a faster linker for the many test programs, the X server and window
# managers of the smoke tests, the tools that look at windows and pictures,
# the validators of the desktop files, man pages and the .deb, and a private
# session bus for the stand-ins of the desktop's services.
VP_TEST_PACKAGES=(
  lld clang-format clang-tidy git libbenchmark-dev
  xvfb xauth xdotool x11-utils x11-apps imagemagick python3
  openbox tint2 wmctrl
  dpkg-dev file desktop-file-utils appstream man-db groff-base mandoc
  dbus-daemon dbus-bin
)

vp_init_log() {
  mkdir -p "$VP_BUILD_DIR"
  VP_LOG="$VP_BUILD_DIR/$1.log"
  : >"$VP_LOG"
}

vp_seconds() {
  local s=$1
  if ((s >= 60)); then printf '%dm%02ds' $((s / 60)) $((s % 60)); else printf '%ds' "$s"; fi
}

# Prints "TEXT ... done (time)" and keeps everything the command says in the
# log. A failing stage shows what it said (its last 100 lines) and stops.
vp_stage() {
  local text=$1 start first status note steps
  shift
  start=$SECONDS
  first=$(($(wc -l <"$VP_LOG") + 1))
  printf '%s ... ' "$text"
  printf '==> %s\n' "$text" >>"$VP_LOG"
  status=0
  "$@" >>"$VP_LOG" 2>&1 </dev/null || status=$?
  if ((status != 0)); then
    echo "failed"
    tail -n +"$first" "$VP_LOG" | tail -n 100 >&2
    echo "Failed: $text (status $status). The whole log: $VP_LOG" >&2
    exit 1
  fi
  note=$(vp_seconds $((SECONDS - start)))
  # ninja numbers its steps "[done/total]": the last one is how many ran
  # ("[0/2]" alone is its check of the source folders, not a build step).
  steps=$(tail -n +"$first" "$VP_LOG" | sed -n 's/^\[\([0-9]*\)\/[0-9]*\].*/\1/p' | tail -n 1)
  if [ "${steps:-0}" -gt 0 ]; then
    note+=", $steps build steps"
  elif tail -n +"$first" "$VP_LOG" | grep -q '^ninja: no work to do'; then
    note+=", nothing to build"
  fi
  echo "done ($note)"
}

vp_install_packages() {
  local p missing=() sudo=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" ||
      missing+=("$p")
  done
  ((${#missing[@]})) || return 0
  if [ "$(id -u)" -ne 0 ]; then
    sudo=(sudo)
    # Asked here, on the terminal, before the quiet stages take the output.
    sudo -v
  fi
  # noninteractive: no questions and no "delaying package configuration";
  # Use-Pty=0: no progress bar drawn on a terminal.
  local apt=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -q -y -o Dpkg::Use-Pty=0)
  vp_stage "Updating the package lists" "${apt[@]}" update
  local count="${#missing[@]} packages"
  ((${#missing[@]} > 1)) || count="1 package"
  vp_stage "Installing $count (${missing[*]})" \
    "${apt[@]}" install --no-install-recommends "${missing[@]}"
}

# Options are given only when the folder is new or the caller asks for one
# (VP_BUILD_TYPE, VP_WERROR): otherwise the folder keeps what it was
# configured with, and a different script never changes a compile command.
vp_configure() {
  local args=(-S . -B "$VP_BUILD_DIR" -G Ninja)
  if [ ! -f "$VP_BUILD_DIR/CMakeCache.txt" ] || [ -n "${VP_BUILD_TYPE:-}" ]; then
    args+=(-DCMAKE_BUILD_TYPE="${VP_BUILD_TYPE:-RelWithDebInfo}")
  fi
  if [ -n "${VP_WERROR:-}" ]; then
    args+=(-DVP_WERROR="$VP_WERROR")
  fi
  vp_stage "Configuring the build in $VP_BUILD_DIR/" cmake "${args[@]}"
}

vp_build() {
  local text=$1
  shift
  local targets=()
  (($#)) && targets=(--target "$@")
  vp_stage "$text" cmake --build "$VP_BUILD_DIR" --parallel "$(nproc)" "${targets[@]}"
}
