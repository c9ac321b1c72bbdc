#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The install and the Debian package:
#  - cmake --install into a staging folder (DESTDIR) gives exactly the
#    expected files; the menu entry and the metainfo validate; both man pages
#    render (and pass mandoc's checks, where mandoc is installed); the icons
#    have their sizes; the programs are hardened;
#  - cpack builds a .deb holding the same files, with the libraries found by
#    dpkg-shlibdeps and the run-time packages named, each as needed or as
#    recommended, a description within Debian's line limits, the copyright
#    and a changelog compressed without a time stamp;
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

for tool in cmake cpack dpkg-deb desktop-file-validate appstreamcli man python3 readelf; do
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
  echo "share/doc/vantoro-pendl/copyright"
  echo "share/doc/vantoro-pendl/changelog.gz"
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
# A software centre fetches the metainfo's addresses: none may lie on a host
# that can never resolve (names reserved for examples and tests).
bad_url=$(grep -Eo 'https?://[^/<"]+' "$ROOT/share/metainfo/$APP_ID.metainfo.xml" |
  grep -Ei '(\.|//)(example|invalid|test|localhost)(\.|:|$)|//example\.(com|net|org)$' | head -n 1)
[ -z "$bad_url" ] || fail "the metainfo points at $bad_url, which never resolves"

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
grep -q "^EXIT STATUS" "$WORK/vantoro-pendl.txt" && grep -q "3 when there is no display" \
  "$WORK/vantoro-pendl.txt" || fail "vantoro-pendl(1) does not list the exit status without a display"
if command -v mandoc >/dev/null; then
  for page in "$ROOT"/share/man/man1/*.1.gz; do
    zcat "$page" | mandoc -Tlint -W warning >"$WORK/mandoc.log" 2>&1 ||
      fail "mandoc -Tlint $(basename "$page"): $(cat "$WORK/mandoc.log")"
  done
fi

# The copyright in Debian's machine-readable form; the changelog as gzip -9n
# leaves it (no file name, no time stamp), so rebuilds give the same bytes.
DOC="$ROOT/share/doc/vantoro-pendl"
head -n 1 "$DOC/copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$' ||
  fail "the copyright is not in the machine-readable format"
grep -q '^License: GPL-3+$' "$DOC/copyright" || fail "the copyright names no GPL-3+ licence"
gzip -t "$DOC/changelog.gz" || fail "the changelog is not gzip"
python3 - "$DOC/changelog.gz" <<'PY' || fail "the changelog.gz carries a file name or time stamp"
import sys
h = open(sys.argv[1], "rb").read(10)
sys.exit(h[3] & 0x08 or h[4:8] != b"\0\0\0\0")
PY
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$BUILD_DIR/CMakeCache.txt")
zcat "$DOC/changelog.gz" | sed -n 1p | grep -q "^vantoro-pendl ($version) " ||
  fail "the changelog does not begin with version $version"

# Hardening: position-independent executables with relocations resolved at
# start and read-only, stack protection, and the C library's checked
# functions in place of the plain ones.
# (Each readelf's output is taken whole first: grep -q would stop reading
# early, and pipefail would count readelf's broken pipe as a failure.)
for prog in vantoro-pendl vp-skin; do
  header=$(readelf -h "$ROOT/bin/$prog")
  dynamic=$(readelf -d "$ROOT/bin/$prog")
  segments=$(readelf -lW "$ROOT/bin/$prog")
  symbols=$(readelf --dyn-syms -W "$ROOT/bin/$prog")
  grep -q 'Type:.*DYN' <<<"$header" || fail "$prog is not position-independent"
  grep -q 'FLAGS_1.*PIE' <<<"$dynamic" || fail "$prog is not a PIE"
  grep -Eq 'BIND_NOW|FLAGS_1.*NOW' <<<"$dynamic" || fail "$prog is not linked with -z now"
  grep -q 'GNU_RELRO' <<<"$segments" || fail "$prog has no read-only relocations"
  grep -q '__stack_chk_fail' <<<"$symbols" || fail "$prog has no stack protection"
done
grep -q '__[a-z]*_chk@' <<<"$(readelf --dyn-syms -W "$ROOT/bin/vantoro-pendl")" ||
  fail "vantoro-pendl uses none of the checked (fortified) functions"

# ---------------------------------------------------------------- the .deb
command -v dpkg-shlibdeps >/dev/null || skip "dpkg-shlibdeps is not installed (dpkg-dev)"
(cd "$BUILD_DIR" && cpack -G DEB -B "$WORK/pkg") >"$WORK/cpack.log" 2>&1 ||
  fail "cpack failed: $(tail -n 10 "$WORK/cpack.log")"
rm -rf "$WORK/pkg/_CPack_Packages"
debs=("$WORK"/pkg/*.deb)
[ "${#debs[@]}" -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single .deb: ${debs[*]}"
DEB=${debs[0]}
[ "$(dpkg-deb -f "$DEB" Package)" = vantoro-pendl ] || fail "the package is not called vantoro-pendl"
# Needed to show the clock at all: Depends. Wanted by nearly every user, but
# the clock runs without them: Recommends.
depends=$(dpkg-deb -f "$DEB" Depends)
recommends=$(dpkg-deb -f "$DEB" Recommends)
names() { grep -Eq "(^|, )$1( |,|$)" <<<"$2"; }
for dep in libqt6core6 libqt6widgets6 libqt6multimedia6 libc6 qt6-qpa-plugins; do
  names "$dep" "$depends" || fail "the package does not depend on $dep: $depends"
done
for rec in gstreamer1.0-plugins-base gstreamer1.0-plugins-good fonts-noto-cjk xdg-utils; do
  names "$rec" "$recommends" || fail "the package does not recommend $rec: $recommends"
  names "$rec" "$depends" && fail "the package depends on $rec, which it only needs to recommend"
done
# Debian's limits: a synopsis line within 80 columns, description lines too.
description=$(dpkg-deb -f "$DEB" Description)
long=$(awk 'length > 80' <<<"$description")
[ -z "$long" ] || fail "description lines longer than 80 columns: $long"
[ "$(wc -l <<<"$description")" -ge 3 ] || fail "the package has no long description"
dpkg-deb --fsys-tarfile "$DEB" | tar -xOf - "./${PREFIX#/}/share/doc/vantoro-pendl/copyright" |
  cmp -s - "$SOURCE_DIR/data/debian/copyright" || fail "the package's copyright differs from the source's"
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
