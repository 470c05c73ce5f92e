#!/usr/bin/env bash
# Builds the Debian package of the build folder and checks its files and declared dependencies.
# Usage: deb_test.sh BUILD_DIR
set -u
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out") >"$work/cpack.log" 2>&1 \
  || { tail -20 "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/out/*.deb 2>/dev/null | head -1)
[ -n "$deb" ] || { echo "FAIL: no package made"; tail -20 "$work/cpack.log"; exit 1; }
files=$(dpkg-deb -c "$deb")
for f in ./usr/bin/varnek ./usr/bin/varnek-cli ./usr/share/varnek/machines/mill.ini \
         ./usr/share/varnek/help/index.html ./usr/share/varnek/examples/mill_plate.nc \
         ./usr/share/applications/varnek.desktop ./usr/share/mime/packages/varnek.xml \
         ./usr/share/icons/hicolor/scalable/apps/varnek.svg; do
  grep -q " $f\$" <<<"$files" || { echo "FAIL: $f not in the package"; fail=1; }
done
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libqt6widgets6 libqt6svg6 libqt6printsupport6 libqscintilla2-qt6 libc6 libstdc++6; do
  grep -q "$lib" <<<"$depends" || { echo "FAIL: $lib not among the dependencies: $depends"; fail=1; }
done
[ "$(dpkg-deb -f "$deb" Package)" = varnek ] || { echo "FAIL: package name"; fail=1; }
[ $fail -eq 0 ] && echo "deb pass: $(basename "$deb")"
exit $fail
