#!/usr/bin/env bash
# The install and the Debian package:
#  - cmake --install into a staging folder (DESTDIR) gives exactly the
#    expected files; the menu entry and the metainfo validate; both man pages
#    render; the icons have their sizes;
#  - cpack builds a .deb holding the same files, with the libraries found by
#    dpkg-shlibdeps and the run-time packages named;
#  - only where installing packages is allowed (root and VP_ALLOW_DPKG=1,
#    which CI sets on its throwaway machine): dpkg -i the package, start the
#    installed clock under Xvfb with a temporary HOME, check that it uses its
#    shipped language files and skins and writes only into
#    ~/.config/vantoro-pendl, then remove the package again.
# Usage: install_package.sh BIN_DIR (the build's bin folder)
set -uo pipefail
SMOKE_NAME=install_package
HERE=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib/xvfb.sh
source "$HERE/lib/xvfb.sh"

BIN_DIR=$(cd "${1:?usage: install_package.sh BIN_DIR}" && pwd)
BUILD_DIR=$(dirname "$BIN_DIR")
SOURCE_DIR=$(cd "$HERE/../.." && pwd)
APP_ID=example.vantoro_pendl.VantoroPendl
ICON_SIZES="16 22 24 32 48 64 128 256"

for tool in cmake cpack dpkg-deb desktop-file-validate appstreamcli man python3; do
  command -v "$tool" >/dev/null || skip "$tool is not installed"
done
PREFIX=$(sed -n 's/^CMAKE_INSTALL_PREFIX:[A-Z]*=//p' "$BUILD_DIR/CMakeCache.txt")
[ -n "$PREFIX" ] || fail "no install prefix in $BUILD_DIR/CMakeCache.txt"
LIBDIR=$(sed -n 's/^CMAKE_INSTALL_LIBDIR:[A-Z]*=//p' "$BUILD_DIR/CMakeCache.txt")
[ -n "$LIBDIR" ] || fail "no library folder in $BUILD_DIR/CMakeCache.txt"

# ---------------------------------------------------------------- expected files
expected_files() {
  local d size
  echo "bin/vantoro-pendl"
  echo "bin/vp-skin"
  echo "$LIBDIR/vantoro-pendl/vantoro-pendl-media.so"
  echo "share/applications/vantoro-pendl.desktop"
  echo "share/metainfo/$APP_ID.metainfo.xml"
  for size in $ICON_SIZES; do echo "share/icons/hicolor/${size}x${size}/apps/vantoro-pendl.png"; done
  echo "share/icons/hicolor/scalable/apps/vantoro-pendl.svg"
  echo "share/man/man1/vantoro-pendl.1.gz"
  echo "share/man/man1/vp-skin.1.gz"
  for d in "$SOURCE_DIR"/data/*; do
    [ -f "$d" ] && echo "share/vantoro-pendl/$(basename "$d")"
  done
  for d in "$SOURCE_DIR"/skins/*/; do
    [ -f "$d/skin.ini" ] && echo "share/vantoro-pendl/skins/$(basename "$d").gm1"
  done
  if [ -d "$SOURCE_DIR/data/help" ]; then
    (cd "$SOURCE_DIR/data" && find help -type f | sed 's|^|share/vantoro-pendl/|')
  fi
}
expected_files | LC_ALL=C sort >"$WORK/expected"
grep -q '^share/vantoro-pendl/lang_vp_english.str$' "$WORK/expected" ||
  fail "the source has no English language file"

# ---------------------------------------------------------------- staged install
STAGE="$WORK/stage"
DESTDIR="$STAGE" cmake --install "$BUILD_DIR" >"$WORK/install.log" 2>&1 ||
  fail "cmake --install failed: $(tail -n 5 "$WORK/install.log")"
ROOT="$STAGE$PREFIX"
[ -d "$ROOT" ] || fail "nothing installed under $ROOT"
(cd "$ROOT" && find . -type f -o -type l) | sed 's|^\./||' | LC_ALL=C sort >"$WORK/staged"
diff -u "$WORK/expected" "$WORK/staged" >"$WORK/staged.diff" ||
  fail "installed files differ from the expected list:
$(cat "$WORK/staged.diff")"
outside=$(cd "$STAGE" && find . ! -type d | sed 's|^\.||' | grep -v "^$PREFIX/" | head -n 3)
[ -z "$outside" ] || fail "files installed outside the prefix: $outside"
[ -x "$ROOT/bin/vantoro-pendl" ] && [ -x "$ROOT/bin/vp-skin" ] || fail "the programs are not executable"

desktop-file-validate "$ROOT/share/applications/vantoro-pendl.desktop" >"$WORK/dfv.log" 2>&1 ||
  fail "desktop-file-validate: $(cat "$WORK/dfv.log")"
[ -s "$WORK/dfv.log" ] && fail "desktop-file-validate warns: $(cat "$WORK/dfv.log")"
entry_value() { sed -n "s/^$1=//p" "$ROOT/share/applications/vantoro-pendl.desktop"; }
[ "$(entry_value StartupWMClass)" = vantoro-pendl ] || fail "StartupWMClass is not vantoro-pendl"
[ "$(entry_value Icon)" = vantoro-pendl ] || fail "the menu entry names another icon"
[ "$(entry_value Exec)" = vantoro-pendl ] || fail "the menu entry runs something else"
[ -n "$(entry_value 'Comment\[ja\]')" ] && [ -n "$(entry_value 'GenericName\[ja\]')" ] ||
  fail "the menu entry has no Japanese texts"
grep -q '^Terminal=false$' "$ROOT/share/applications/vantoro-pendl.desktop" ||
  fail "the menu entry does not say Terminal=false"

appstreamcli validate --no-net "$ROOT/share/metainfo/$APP_ID.metainfo.xml" >"$WORK/asv.log" 2>&1 ||
  fail "appstreamcli validate: $(cat "$WORK/asv.log")"
grep -q '<launchable type="desktop-id">vantoro-pendl.desktop</launchable>' \
  "$ROOT/share/metainfo/$APP_ID.metainfo.xml" || fail "the metainfo does not launch the menu entry"
grep -q '<screenshot type="default">' "$ROOT/share/metainfo/$APP_ID.metainfo.xml" ||
  fail "the metainfo has no screenshot"

# Each PNG is the size its folder names (the theme finds icons by folder).
for size in $ICON_SIZES; do
  got=$(python3 - "$ROOT/share/icons/hicolor/${size}x${size}/apps/vantoro-pendl.png" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read(24)
if data[:8] != b"\x89PNG\r\n\x1a\n":
    sys.exit("not a PNG")
print("%dx%d" % struct.unpack(">II", data[16:24]))
PY
  ) || fail "icon ${size}x${size} is not a PNG"
  [ "$got" = "${size}x${size}" ] || fail "icon ${size}x${size} is $got"
done

# Both man pages render without complaint and describe their program.
for page in vantoro-pendl vp-skin; do
  LC_ALL=C.UTF-8 MANWIDTH=80 MANPAGER=cat PAGER=cat man --warnings -l \
    "$ROOT/share/man/man1/$page.1.gz" >"$WORK/$page.txt" 2>"$WORK/$page.err" ||
    fail "man -l $page failed: $(cat "$WORK/$page.err")"
  [ -s "$WORK/$page.err" ] && fail "man -l $page warns: $(cat "$WORK/$page.err")"
  grep -q "^NAME" "$WORK/$page.txt" && grep -q "^SYNOPSIS" "$WORK/$page.txt" ||
    fail "man page $page lacks NAME or SYNOPSIS"
  grep -q "^ *$page - " "$WORK/$page.txt" || fail "man page $page does not name $page"
done
grep -q -- "--autostart" "$WORK/vantoro-pendl.txt" || fail "vantoro-pendl(1) does not describe --autostart"

# ---------------------------------------------------------------- the .deb
command -v dpkg-shlibdeps >/dev/null || skip "dpkg-shlibdeps is not installed (dpkg-dev)"
(cd "$BUILD_DIR" && cpack -G DEB -B "$WORK/pkg") >"$WORK/cpack.log" 2>&1 ||
  fail "cpack failed: $(tail -n 10 "$WORK/cpack.log")"
rm -rf "$WORK/pkg/_CPack_Packages"
debs=("$WORK"/pkg/*.deb)
[ "${#debs[@]}" -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single .deb: ${debs[*]}"
DEB=${debs[0]}
[ "$(dpkg-deb -f "$DEB" Package)" = vantoro-pendl ] || fail "the package is not called vantoro-pendl"
depends=$(dpkg-deb -f "$DEB" Depends)
for dep in libqt6core6 libqt6widgets6 libqt6multimedia6 libc6 qt6-qpa-plugins \
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good fonts-noto-cjk; do
  grep -Eq "(^|, )$dep( |,|$)" <<<"$depends" || fail "the package does not depend on $dep: $depends"
done
dpkg-deb -c "$DEB" | awk '$1 !~ /^d/ {print $NF}' | sed "s|^\./${PREFIX#/}/||" |
  LC_ALL=C sort >"$WORK/packaged"
diff -u "$WORK/expected" "$WORK/packaged" >"$WORK/packaged.diff" ||
  fail "the package's files differ from the expected list:
$(cat "$WORK/packaged.diff")"

# ---------------------------------------------------------------- installing it
if [ "${VP_ALLOW_DPKG:-}" != 1 ] || [ "$(id -u)" -ne 0 ]; then
  echo "install_package: staged install and .deb checked; not installing the package" \
    "(needs root and VP_ALLOW_DPKG=1)"
  exit 0
fi
status=$(dpkg-query -W -f='${Status}' vantoro-pendl 2>/dev/null)
if [ "$status" = "install ok installed" ]; then
  echo "install_package: vantoro-pendl is installed already; leaving it alone"
  exit 0
fi
# dpkg -r takes away every folder of the package that is empty by then,
# even one that was there before (such as /usr/local/share/man): note them
# to put them back as they were.
dpkg-deb -c "$DEB" | awk '$1 ~ /^d/ {print $NF}' | sed 's|^\.||; s|/$||' | while read -r d; do
  [ -n "$d" ] && [ -d "$d" ] && stat -c '%a %U %G %n' "$d"
done >"$WORK/folders-before"
PACKAGE_INSTALLED=""
remove_package() {
  local mode user group dir
  if [ -n "$PACKAGE_INSTALLED" ]; then
    dpkg -r vantoro-pendl >"$WORK/dpkg-r.log" 2>&1 ||
      echo "install_package: dpkg -r failed: $(tail -n 3 "$WORK/dpkg-r.log")" >&2
    PACKAGE_INSTALLED=""
  fi
  while read -r mode user group dir; do
    [ -d "$dir" ] && continue
    mkdir -p "$dir" && chown "$user:$group" "$dir" && chmod "$mode" "$dir"
  done <"$WORK/folders-before"
}
# Clocks first: one still running would save its files after the package is gone.
stop_clocks() {
  local pid
  for pid in "${CLOCK_PIDS[@]}"; do
    kill -0 "$pid" 2>/dev/null && kill -TERM "$pid" 2>/dev/null && wait_exit "$pid" 10
  done
}
trap 'stop_clocks; remove_package; smoke_cleanup' EXIT

dpkg -i "$DEB" >"$WORK/dpkg-i.log" 2>&1 || {
  PACKAGE_INSTALLED=1
  fail "dpkg -i failed: $(tail -n 10 "$WORK/dpkg-i.log")"
}
PACKAGE_INSTALLED=1
SHARE="$PREFIX/share/vantoro-pendl"
[ -x "$PREFIX/bin/vantoro-pendl" ] || fail "dpkg -i put no vantoro-pendl into $PREFIX/bin"

# Run as root here, so the bin folder is writable: exactly the case where an
# installed copy must still keep out of it.
smoke_init "$PREFIX/bin"
touch "$WORK/before-start"
snapshot_prefix() {
  find "$PREFIX/bin" "$SHARE" "$PREFIX/share/applications" -newer "$WORK/before-start" -print
  ls -A "$PREFIX/bin" "$SHARE"
}
snapshot_prefix >"$WORK/prefix.before"

# start_installed: the installed clock, as the menu entry runs it
start_installed() {
  CLOCK_LOG="$WORK/clock-$((${#CLOCK_PIDS[@]} + 1)).log"
  (cd "$HOME" && exec vantoro-pendl) >"$CLOCK_LOG" 2>&1 &
  CLOCK_PID=$!
  CLOCK_PIDS+=("$CLOCK_PID")
}
stop_clock() {
  kill -TERM "$1"
  wait_exit "$1" 20 || fail "the clock did not end on SIGTERM"
  [ "$EXIT_STATUS" = 0 ] || fail "the clock ended with status $EXIT_STATUS"
}
DATA="$HOME/.config/vantoro-pendl"
export PATH="$PREFIX/bin:$PATH"
[ "$(command -v vantoro-pendl)" = "$PREFIX/bin/vantoro-pendl" ] || fail "vantoro-pendl is not found on PATH"

# First start: the settings land in ~/.config/vantoro-pendl, the language
# file comes from the share folder.
start_installed
clock_window "$CLOCK_PID"
[ -d "$DATA" ] || fail "the installed clock made no $DATA"
wm_class=$(xprop -id "$WIN" WM_CLASS 2>/dev/null)
grep -q '"vantoro-pendl", "vantoro-pendl"' <<<"$wm_class" ||
  fail "the window class ($wm_class) does not match the menu entry's StartupWMClass"
icon=$(xprop -id "$WIN" _NET_WM_ICON 2>/dev/null)
grep -q "Icon (128 x 128)" <<<"$icon" || fail "the window does not have the application icon"
stop_clock "$CLOCK_PID"
[ -s "$DATA/s003All.dat" ] || fail "no settings written into $DATA: $(ls -A "$DATA")"
lang=$(settings_value "$DATA/s003All.dat" langFileName)
[ "$lang" = "$SHARE/lang_vp_english.str" ] || fail "the clock took its language file from '$lang'"

# Second start with a shipped sample skin chosen: the window takes that skin's
# size, which differs from the built-in skin's.
skin=$(find "$SHARE/skins" -name '*.gm1' | LC_ALL=C sort | head -n 1)
[ -n "$skin" ] || fail "no sample skins in $SHARE/skins"
vp-skin render "$skin" -o "$WORK/skin.png" >/dev/null 2>&1 || fail "vp-skin cannot render $skin"
vp-skin render -o "$WORK/builtin.png" >/dev/null 2>&1 || fail "vp-skin cannot render the built-in skin"
png_size() { python3 -c 'import struct,sys; print("%d %d" % struct.unpack(">II", open(sys.argv[1],"rb").read(24)[16:24]))' "$1"; }
read -r skin_w skin_h < <(png_size "$WORK/skin.png")
[ "$(png_size "$WORK/skin.png")" != "$(png_size "$WORK/builtin.png")" ] ||
  skip "the sample skin has the built-in skin's size; cannot tell them apart"
python3 - "$DATA/s003All.dat" "$skin" <<'PY' || fail "cannot choose the sample skin"
import sys
path, skin = sys.argv[1], sys.argv[2]
lines = open(path, "rb").read().decode("utf-8-sig").split("\r\n")
lines = ["skinFileMain=" + skin if l.startswith("skinFileMain=") else l for l in lines]
open(path, "wb").write("\r\n".join(lines).encode("utf-8"))
PY
[ "$(settings_value "$DATA/s003All.dat" skinFileMain)" = "$skin" ] || fail "the settings name no skinFileMain"
start_installed
clock_window "$CLOCK_PID"
has_skin_size() { local x y w h; read -r x y w h < <(win_geometry "$WIN"); [ "$w $h" = "$skin_w $skin_h" ]; }
wait_until 10 has_skin_size || fail "the window is $(win_geometry "$WIN"), not the sample skin's $skin_w x $skin_h"
stop_clock "$CLOCK_PID"

# Nothing was written under the prefix: no new or changed files there.
snapshot_prefix >"$WORK/prefix.after"
diff -u "$WORK/prefix.before" "$WORK/prefix.after" >"$WORK/prefix.diff" ||
  fail "the installed clock wrote under $PREFIX:
$(cat "$WORK/prefix.diff")"
[ -z "$(find "$HOME" -mindepth 1 -maxdepth 1 ! -name .config ! -name .cache ! -name .local)" ] ||
  fail "unexpected files in HOME: $(ls -A "$HOME")"

# The package comes off cleanly.
dpkg -r vantoro-pendl >"$WORK/dpkg-r.log" 2>&1 || fail "dpkg -r failed: $(tail -n 5 "$WORK/dpkg-r.log")"
PACKAGE_INSTALLED=""
[ ! -e "$PREFIX/bin/vantoro-pendl" ] && [ ! -e "$SHARE" ] || fail "dpkg -r left files behind"
remove_package
echo "install_package: staged install, .deb and the installed clock checked"
