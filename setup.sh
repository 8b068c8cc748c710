#!/usr/bin/env bash
# Installs every system package the build, the tests and the host need. Safe to run again.
set -euo pipefail

packages=(
  build-essential cmake pkg-config ccache
  rapidjson-dev libluajit-5.1-dev libminizip-dev libcurl4-openssl-dev
  libsqlite3-dev sqlite3 libsodium-dev libpugixml-dev libstb-dev
  libfreetype-dev fonts-dejavu-core fonts-ipafont-gothic
  openjdk-17-jdk-headless
  libcpp-httplib-dev libssl-dev openssl
  libsdl2-dev libsdl2-mixer-dev libmp3lame-dev
  libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth
  tzdata
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update
  $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
