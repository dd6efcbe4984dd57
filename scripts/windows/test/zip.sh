# SPDX-License-Identifier: MIT
# Step "zip": what the zip holds; one self-contained 64-bit GUI program with the version
# record, icon and manifest, and a console program beside it.
unzip -q "$zip" -d "$sandbox/unzipped"
program_dir="$(find "$sandbox/unzipped" -mindepth 1 -maxdepth 1 -type d)"
for file in plakora.exe plakora-batch.exe 全部生成.bat 打印海报.bat 使用说明.txt LICENSE 第三方许可/README.txt \
  第三方许可/重建说明.txt; do
  [ -f "$program_dir/$file" ] || fail "the zip lacks $file"
done

version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/windows/CMakeCache.txt)"
x86_64-w64-mingw32-objdump -p "$program_dir/plakora.exe" >"$logs/plakora-headers.txt"
x86_64-w64-mingw32-windres -i "$program_dir/plakora.exe" -O rc | grep -v '^  0x' >"$logs/plakora-resources.rc"
x86_64-w64-mingw32-objdump -p "$program_dir/plakora-batch.exe" >"$logs/plakora-batch-headers.txt"
for expected in "Subsystem.*(Windows GUI)" "Magic.*PE32+"; do
  grep -q "$expected" "$logs/plakora-headers.txt" || fail "plakora.exe is no 64-bit GUI program: $logs/plakora-headers.txt"
done
for expected in "Subsystem.*(Windows CUI)" "Magic.*PE32+"; do
  grep -q "$expected" "$logs/plakora-batch-headers.txt" ||
    fail "plakora-batch.exe is no 64-bit console program: $logs/plakora-batch-headers.txt"
done
if grep -i "DLL Name:.*\(qt6\|libstdc\|libgcc\|winpthread\|zlib\|png\|jpeg\|zxing\)" \
  "$logs/plakora-headers.txt" "$logs/plakora-batch-headers.txt"; then
  fail "the programs need DLLs other than Windows' own"
fi
for expected in "FILEVERSION ${version//./, }" "PRODUCTVERSION ${version//./, }" \
  "VALUE \"ProductName\", \"Plakora\"" "VALUE \"FileVersion\", \"$version\"" \
  "VALUE \"ProductVersion\", \"$version\"" "RT_GROUP_ICON" "RT_MANIFEST" \
  'name=""Microsoft.Windows.Common-Controls"" version=""6.0.0.0""'; do
  grep -qF "$expected" "$logs/plakora-resources.rc" || fail "plakora.exe's resources lack $expected: $logs/plakora-resources.rc"
done

# A merchant's poster picture: their QR code on a coloured ground.
qrencode -o "$sandbox/qr.png" -s 8 -m 4 "$payload"
convert -size 600x900 xc:'#2aae67' "$sandbox/qr.png" -gravity center -composite -quality 95 \
  "$sandbox/picture.jpg"
