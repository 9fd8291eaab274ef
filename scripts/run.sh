#!/usr/bin/env bash
# Starts Horalux through its front program (given as $1), which makes the data
# directory, changes into it and starts the window program there; refuses with
# one clear line when there is no desktop.
set -euo pipefail
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "Horalux needs a desktop: no DISPLAY or WAYLAND_DISPLAY is set (start Horalux from your desktop session, X11 or Wayland)." >&2
  exit 1
fi
exec "$1"
