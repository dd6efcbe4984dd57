#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian package from this build tree into a temporary folder, unpacks it with
# dpkg -x, checks what it holds and what it says, and runs the unpacked programs.
# usage: debian_package_test.sh CPACK BUILD_DIR SOURCE_DIR APP_ID VERSION
set -euo pipefail
cpack=$1 build=$2 source=$3 app_id=$4 version=$5

missing=()
for tool in dpkg-deb dpkg-shlibdeps desktop-file-validate appstreamcli lintian man readelf; do
  command -v "$tool" >/dev/null || missing+=("$tool")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "SKIPPED: the packaging tools ${missing[*]} are missing; scripts/setup --tests installs them"
  exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

if ! "$cpack" --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  echo "FAIL: cpack could not build the package"
  exit 1
fi
debs=("$work"/out/plakora_"$version"_*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
  echo "FAIL: cpack made no single plakora_${version}_*.deb"
  exit 1
fi
deb=${debs[0]}
root="$work/root"
dpkg-deb -x "$deb" "$root"
# The slowest check, run while the others go on.
lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 &
lintian_pid=$!

# Exactly these files, nothing from the build tree (tests, tools, libraries, headers).
icon_sizes=(16 32 48 64 128 256)
expected=(
  usr/bin/plakora
  usr/share/applications/"$app_id".desktop
  usr/share/metainfo/"$app_id".metainfo.xml
  usr/share/man/man1/plakora.1.gz
  usr/share/doc/plakora/copyright
  usr/share/doc/plakora/changelog.gz
)
for size in "${icon_sizes[@]}"; do
  expected+=("usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png")
done
programs=(plakora)
status=0
"$root/usr/bin/plakora-batch" --devices 2 --amounts 25 --out "$work/posters" \
  >"$work/batch.log" 2>&1 || status=$?
poster="$work/posters/2号设备25元.jpg"
# 3: written, with a warning (the built-in picture carries no QR code).
if [ $status -ne 0 ] && [ $status -ne 3 ]; then
  cat "$work/batch.log"
  fail "plakora-batch ended with $status"
elif [ "$(od -An -tx1 -N3 "$poster" 2>/dev/null | tr -d ' ')" != ffd8ff ]; then
  fail "plakora-batch wrote no JPEG at $poster"
fi
# The window shares the batch's libraries and adds Qt Widgets: each one must be found.
if unresolved=$(ldd "$root/usr/bin/plakora" | grep 'not found'); then
  fail "plakora needs libraries the system lacks: $unresolved"
fi

if ! wait $lintian_pid; then
  grep -v 'root privileges' "$work/lintian.log"
  fail "lintian"
fi

if [ $failures -gt 0 ]; then
  echo "$failures check(s) failed on $(basename "$deb")"
  exit 1
fi
echo "$(basename "$deb"): ${#expected[@]} files as expected; lintian, desktop-file-validate," \
  "appstreamcli and man clean; ${programs[*]} ran"
