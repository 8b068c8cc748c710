#!/bin/sh
# Runs a command on a virtual X display of its own; without xvfb-run it is skipped (status 77).
# --fresh DIR first removes DIR, for runs that must start from a fresh install.
if [ "$1" = "--fresh" ]; then
  rm -rf "$2"
  shift 2
fi
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "xvfb-run is not installed: skipped"
  exit 77
fi
exec xvfb-run -a -s "-screen 0 1280x1024x24" "$@"
