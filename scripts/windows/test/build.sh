# SPDX-License-Identifier: MIT
# Step "build": the zip (scripts/build-windows), the window's tests for Windows and the Linux
# window to compare with. What the later steps run is installed first: root and the package
# archives are needed then, not after the long builds; xwininfo comes with x11-utils.
scripts/setup wine wine64 fonts-wine xvfb xdotool x11-utils imagemagick qrencode zbar-tools unzip
if ! scripts/build-windows 2>&1 | tee "$logs/build-windows.log"; then
  fail "scripts/build-windows failed"
fi
zip="$(tail -n 1 "$logs/build-windows.log")"
[ -f "$zip" ] || fail "scripts/build-windows named no zip"

export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
# In the compiler cache scripts/build-windows uses.
CCACHE_DIR="${XDG_CACHE_HOME:-$HOME/.cache}/plakora/windows/ccache" nice -n 19 cmake --build build/windows --target windows_tests -j "${PLAKORA_JOBS:-2}" \
  >"$logs/windows-tests-build.log" 2>&1 || fail "the tests for Windows did not build: $logs/windows-tests-build.log"
{ cmake --preset dev && nice -n 19 cmake --build --preset dev --target plakora window_facts_file -j "${PLAKORA_JOBS:-2}"; } \
  >"$logs/linux-build.log" 2>&1 || fail "the Linux window did not build: $logs/linux-build.log"
# The window's title, sizes and the centres of the controls the steps click, from its own table.
# shellcheck source=/dev/null
source build/dev/window_facts.sh
title="^${window_title//./\\.}\$"
