#!/usr/bin/env bash
# Builds everything and runs the tests. Extra arguments go to ctest (for example -L thread).
# BUILD_DIR picks the build folder; ZORVI_SANITIZE=address|thread builds with a sanitizer;
# JOBS caps the build and test jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")"
build=${BUILD_DIR:-build}
jobs=${JOBS:-$(nproc)}
args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
[ -n "${CI:-}" ] && args+=(-DZORVI_WERROR=ON)
args+=(-DZORVI_SANITIZE="${ZORVI_SANITIZE:-}")
if command -v ccache >/dev/null; then
  args+=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$build" "${args[@]}"
cmake --build "$build" -j "$jobs"
ctest --test-dir "$build" --output-on-failure -j "$jobs" "$@"
