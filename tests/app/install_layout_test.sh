#!/usr/bin/env bash
# `cmake --install` into an empty prefix: both programs in bin, the menu
# entry and the icons (48x48, and 96 pixels for 48x48 at 200% and for 96x96)
# where desktops look. Usage:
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

# Each icon of the theme: PNG signature, then the IHDR width and height as
# big-endian 32-bit, which must be the pixel size of its folder (48x48@2
# holds the 48x48 icon for 200% scaling, 96 pixels wide).
check_icon() {
  local dir=$1 pixels=$2
  local icon=$prefix/share/icons/hicolor/$dir/apps/vixdida.png
  if [[ ! -f "$icon" ]]; then
    echo "missing $icon"
    fail=1
    return
  fi
  local header side
  header=$(od -An -tx1 -N24 "$icon" | tr -d ' \n')
  side=$(printf '%08x' "$pixels")
  [[ ${header:0:16} == 89504e470d0a1a0a ]] || { echo "$dir icon is not a PNG"; fail=1; }
  [[ ${header:32:16} == "$side$side" ]] || { echo "$dir icon is not ${pixels}x${pixels}"; fail=1; }
}
check_icon 48x48 48
check_icon 48x48@2 96
check_icon 96x96 96
exit $fail
