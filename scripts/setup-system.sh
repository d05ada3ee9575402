#!/bin/sh
# Installs the Debian packages the build and the tests need, only when one is missing.
set -eu
packages="build-essential cmake pkg-config libwebkit2gtk-4.1-dev libgtk-3-dev libbrotli-dev \
nlohmann-json3-dev libssl-dev libgtest-dev libgmock-dev googletest libbenchmark-dev xvfb xauth \
chromium imagemagick x11-utils xdotool webp librsvg2-bin fonttools fonts-noto-cjk clang-14 libclang-rt-14-dev nodejs npm"
missing=""
for p in $packages; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
# Node may come from outside Debian's packages; accept any node/npm on PATH.
if command -v node >/dev/null 2>&1; then missing=$(echo "$missing" | sed 's/ nodejs//; s/ npm//'); fi
[ -z "$(echo "$missing" | tr -d ' ')" ] && exit 0
echo "installing:$missing"
if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi
$SUDO apt-get update -q
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends $missing
