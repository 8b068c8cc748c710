#!/usr/bin/env bash
# Builds the host and the stand-in services' pages if needed and runs it; arguments go to zorvi
# (none: the default run, a fresh install's first run from the splash to the title).
set -euo pipefail
cd "$(dirname "$0")"
build=${BUILD_DIR:-build}
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build" -j "$(nproc)" --target zorvi_host zorvi_server_content >&2
exec "$build/bin/zorvi" "$@"
