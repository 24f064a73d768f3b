#!/usr/bin/env bash
# Installs what building and running Quillmere needs on Debian 12; with --tests also what the tests
# and benchmarks need.
# Safe to run again: it only asks apt for what is missing and npm only when the lock changed.
set -euo pipefail
cd "$(dirname "$0")/.."

# What building and running the program needs.
run_packages=(
  build-essential cmake ninja-build pkg-config git
  qt6-base-dev qt6-webengine-dev qt6-webchannel-dev qt6-declarative-dev libqt6svg6 qt6-translations-l10n
  libcurl4-openssl-dev libssl-dev ca-certificates
  libpcre2-dev libgumbo-dev libicu-dev libsodium-dev libsqlite3-dev nlohmann-json3-dev
  fonts-wqy-microhei fonts-noto-cjk
  nodejs npm
)

# What only the tests and benchmarks need (scripts/test.sh asks for them with --tests).
test_packages=(
  clang clang-format
  libclang-rt-14-dev  # libFuzzer and the sanitizer runtimes of clang, for the fuzz targets
  libgtest-dev libgmock-dev libbenchmark-dev
  openssl
  xvfb xauth
  gcc-mingw-w64-i686
  appstream desktop-file-utils x11-utils
  libxcb1-dev  # bench_startup watches the X display for the window
  # What ../shared/peers/emlog-peer.sh needs for the real-emlog tests (its PACKAGES list).
  php8.2-cli php8.2-mysql php8.2-gd php8.2-mbstring php8.2-curl php8.2-xml php8.2-zip
  mariadb-server-core mariadb-client-core curl
)

packages=("${run_packages[@]}")
if [ "${1:-}" = --tests ]; then
  packages+=("${test_packages[@]}")
fi

missing=()
for p in "${packages[@]}"; do
  # A Node.js build from outside Debian carries its own npm and conflicts with Debian's npm package.
  [ "$p" = npm ] && command -v npm >/dev/null && continue
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The editor's files come from the npm registry, pinned by package-lock.json.
if [ -f package-lock.json ]; then
  stamp=node_modules/.quillmere-lock
  if [ ! -f "$stamp" ] || ! cmp -s package-lock.json "$stamp"; then
    npm ci --no-audit --no-fund
    cp package-lock.json "$stamp"
  fi
fi
