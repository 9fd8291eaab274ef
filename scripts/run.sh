#!/usr/bin/env bash
# Starts Horalux from the data directory (the program keeps ZONEBOOK.DTA in its
# current directory); refuses with one clear line when there is no desktop.
set -euo pipefail
exe="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "Horalux needs a desktop: no DISPLAY or WAYLAND_DISPLAY is set (start it from an X11 or Wayland session, or under xvfb-run)." >&2
  exit 1
fi
data="${HORALUX_DATA_DIR:-${XDG_DATA_HOME:-$HOME/.local/share}/horalux}"
mkdir -p "$data"
cd "$data"
exec "$exe"
