#!/usr/bin/env bash
# `cmake --install` into an empty prefix: both programs in bin, the menu
# entry and the 48x48 icon where desktops look. Usage:
# install_layout_test.sh <build dir>
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

fail=0
for f in bin/vixdida bin/vixdida-cli; do
  [[ -x "$prefix/$f" ]] || { echo "missing program $f"; fail=1; }
done

desktop=$prefix/share/applications/vixdida.desktop
if [[ -f "$desktop" ]]; then
  for line in "[Desktop Entry]" "Type=Application" "Name=vixdida" "Name[zh_CN]=中国象棋 vixdida" \
              "Exec=vixdida" "Icon=vixdida" "Categories=Game;BoardGame;"; do
    grep -qxF "$line" "$desktop" || { echo "menu entry lacks: $line"; fail=1; }
  done
else
  echo "missing $desktop"
  fail=1
fi

icon=$prefix/share/icons/hicolor/48x48/apps/vixdida.png
if [[ -f "$icon" ]]; then
  # PNG signature, then the IHDR width and height as big-endian 32-bit.
  header=$(od -An -tx1 -N24 "$icon" | tr -d ' \n')
  [[ ${header:0:16} == 89504e470d0a1a0a ]] || { echo "icon is not a PNG"; fail=1; }
  [[ ${header:32:16} == 0000003000000030 ]] || { echo "icon is not 48x48"; fail=1; }
else
  echo "missing $icon"
  fail=1
fi
exit $fail
