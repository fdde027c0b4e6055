#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the tools need; with
# --bench-peers also the programs our benchmarks are set beside (LÖVE), which the
# build and the tests never need.
# Idempotent: packages already present are skipped, and apt is not touched at all
# when nothing is missing.
set -euo pipefail

packages=(
  cmake g++ make pkg-config python3
  libgtest-dev libgmock-dev libbenchmark-dev
  libpng-dev libfreetype-dev libfontconfig-dev libcairo2-dev libjsoncpp-dev
  fonts-nanum fonts-noto-color-emoji fontconfig pngquant
  sox lame
  libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri libsdl2-dev libsdl2-mixer-dev xvfb xauth
  default-jdk-headless
  libcurl4-openssl-dev libcpp-httplib-dev libsqlite3-dev
  libboost-dev libpq-dev postgresql wrk
  zlib1g-dev
  # The fuzz targets' libFuzzer build; without it they run as replay programs.
  clang libclang-rt-dev
  # The page's build for the browser (dpkg-dev unpacks the libraries' Debian sources) and its tests.
  emscripten chromium dpkg-dev
)
if [ "${1:-}" = "--bench-peers" ]; then packages+=(love); fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
