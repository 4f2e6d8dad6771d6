#!/bin/sh
# Regenerates the application's icons (app/assets/images/*.png) from the
# drawing program scripts/icons/make_icons.cpp. New icons must also be listed
# in app/assets/assets.qrc.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck disable=SC2046
g++ -std=c++20 -fPIC -O1 -I"$root/app" "$root/scripts/icons/make_icons.cpp" \
  $(pkg-config --cflags --libs Qt6Gui) -o "$work/make_icons"
QT_QPA_PLATFORM=offscreen "$work/make_icons" "$root/app/assets/images"
