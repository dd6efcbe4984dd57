#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian package from this build tree into a temporary folder, unpacks it with
# dpkg -x, checks what it holds and what it says, and runs the unpacked programs.
# usage: debian_package_test.sh CPACK BUILD_DIR SOURCE_DIR APP_ID VERSION HAS_BATCH
set -euo pipefail
cpack=$1 build=$2 source=$3 app_id=$4 version=$5 has_batch=$6

missing=()
for tool in dpkg-deb dpkg-shlibdeps desktop-file-validate appstreamcli lintian man readelf; do
  command -v "$tool" >/dev/null || missing+=("$tool")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "SKIPPED: the packaging tools ${missing[*]} are missing; scripts/setup installs them"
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
if [ "$has_batch" = 1 ]; then
  programs+=(plakora-batch)
  expected+=(usr/bin/plakora-batch usr/share/man/man1/plakora-batch.1.gz)
fi
if ! diff <(printf '%s\n' "${expected[@]}" | sort) <(cd "$root" && find . -type f -printf '%P\n' | sort) \
  >"$work/files.diff"; then
  fail "the package holds other files than expected (< expected, > found):"
  cat "$work/files.diff"
fi

for size in "${icon_sizes[@]}"; do
  png="$root/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
  [ -f "$png" ] || continue
  # Width and height: the big-endian words of the IHDR chunk at bytes 16 and 20.
  read -r width height < <(od -An -tu4 --endian=big -j16 -N8 "$png")
  [ "$width x $height" = "$size x $size" ] || fail "the ${size} px icon is $width x $height"
done

for program in "${programs[@]}"; do
  if readelf -d "$root/usr/bin/$program" | grep -qE 'RPATH|RUNPATH'; then
    fail "$program carries a library search path of its own"
  fi
done

# What dpkg-shlibdeps finds, and what the programs load at run time besides.
depends=$(dpkg-deb -f "$deb" Depends)
for package in libqt6core6 libqt6gui6 libqt6widgets6 libpng16-16 libjpeg62-turbo libzxing2 \
  libstdc++6 libc6 fonts-noto-cjk qt6-image-formats-plugins; do
  sed -e 's/ ([^)]*)//g' -e 's/, /\n/g' <<<"$depends" | grep -qxF "$package" \
    || fail "Depends lacks $package: $depends"
done
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version is not $version"

# The hand-kept histories name the project's version as their newest entry.
changelog_top=$(zcat "$root/usr/share/doc/plakora/changelog.gz" | head -n 1)
[[ $changelog_top == "plakora ($version) "* ]] || fail "changelog starts with: $changelog_top"
release_top=$(grep -m 1 -o '<release version="[^"]*"' "$root/usr/share/metainfo/$app_id.metainfo.xml")
[ "$release_top" = "<release version=\"$version\"" ] || fail "metainfo's newest: $release_top"

# Every licence and package of the notices' table is in the package's copyright file too.
copyright=$(tr -s ' \n' '  ' <"$root/usr/share/doc/plakora/copyright")
while IFS='|' read -r _ component licence _ packages _; do
  for word in "$(xargs <<<"$licence")" ${packages//,/ }; do
    [[ $copyright == *"$word"* ]] || fail "copyright does not name $word ($(xargs <<<"$component"))"
  done
done < <(grep '^| ' "$source/NOTICES.md" | tail -n +2)

desktop-file-validate "$root/usr/share/applications/$app_id.desktop" >"$work/desktop.log" 2>&1 \
  || { cat "$work/desktop.log"; fail "desktop-file-validate"; }
appstreamcli validate-tree --no-net "$root" >"$work/appstream.log" 2>&1 \
  || { cat "$work/appstream.log"; fail "appstreamcli validate-tree"; }
for page in "$root"/usr/share/man/man1/*.gz; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "manual page ${page##*/}: $warnings"
done

# The unpacked programs run against the system's libraries alone.
export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$HOME" "$XDG_RUNTIME_DIR"
if [ "$has_batch" = 1 ]; then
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
else
  QT_QPA_PLATFORM=offscreen "$root/usr/bin/plakora" >"$work/window.log" 2>&1 &
  pid=$!
  sleep 2
  if kill -0 $pid 2>/dev/null; then
    kill $pid
    wait $pid || true
  else
    wait $pid || true
    cat "$work/window.log"
    fail "plakora ended within 2 s of its start"
  fi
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
