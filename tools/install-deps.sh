#!/usr/bin/env bash
# Installs what dinomath needs to build, run and test, from Debian's packages.
# Safe to run again: apt-get skips what is already there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config python3
  libsdl2-dev libsdl2-ttf-dev libbox2d-dev
  nlohmann-json3-dev libglm-dev libfmt-dev libsqlite3-dev
  libcurl4-openssl-dev libzip-dev libstb-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core fonts-wqy-microhei
  # The fuzz targets (libFuzzer comes with Clang's runtime) and the window
  # tests (a virtual X display; xvfb-run needs xauth).
  clang libclang-rt-14-dev
  xvfb xauth
)

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ "${#missing[@]}" -gt 0 ]; then
  echo "installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "all build packages are installed"
fi
