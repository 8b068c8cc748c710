#!/usr/bin/env bash
# Builds the host if needed and runs it; arguments go to zorvi (none: the default run).
set -euo pipefail
cd "$(dirname "$0")"
build=${BUILD_DIR:-build}
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build" -j "$(nproc)" --target zorvi_host >&2
exec "$build/bin/zorvi" "$@"
