#!/usr/bin/env bash
# Installs the Debian packages the build needs when any is missing (as root, without asking).
# Usage: scripts/deps.sh [gui]   (the core and tests need less than the desktop program)
set -euo pipefail
pkgs=(cmake ninja-build g++ libgtest-dev libgmock-dev libbenchmark-dev ccache
      qt6-base-dev libqscintilla2-qt6-dev qt6-svg-dev qt6-serialport-dev libgif-dev libdtl-dev
      xvfb dbus python3-dbus clang libclang-rt-14-dev python3-ezdxf poppler-utils dpkg-dev
      desktop-file-utils shared-mime-info)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing missing packages: ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
