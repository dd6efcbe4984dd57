# SPDX-License-Identifier: MIT
# Step "window": plakora.exe under Wine loads a picture through Wine's file dialog, takes a
# wide amount, writes a poster that scans, hands the folder and the poster to the shell on
# "预览", and ends with exit code 0 on Escape.
start_program wine wine "$program_dir/plakora.exe"
# Wine's first window has once not come in a clean run: a Wine that hangs at its start is
# ended and started once more in a fresh prefix.
if ! poll 120 find_window; then
  [ "$prefixes" -eq 1 ] || fail "gave up after 120s waiting for the wine window to show"
  echo "test-windows: the first Wine window did not show within 120 s; ending Wine and trying once more in a fresh prefix" >&2
  kill "$program" 2>/dev/null || true
  end_wine
  prefixes=2
  fresh_prefix 2 || fail "Wine did not start in a fresh prefix: $logs/wineboot-2.log"
  start_program wine wine "$program_dir/plakora.exe"
  wait_for "the wine window to show, in a fresh prefix" 120 find_window
fi
use_window wine "$(winepath -w "$sandbox/picture.jpg")" "$HOME/Desktop"
wine_poster="$poster"
click "$preview_button_x" "$preview_button_y" # 预览
opened_two() { [ "$(wc -l <"$opened")" -ge 2 ]; }
wait_for "预览 to ask the shell to open the folder and the poster" 60 opened_two
cp "$opened" "$logs/shell-open.txt"
user="$(ls "$WINEPREFIX/drive_c/users" | grep -vx Public | head -n 1)"
folder='C:\users\'"$user"'\Desktop\微信收款码海报文件夹'
expected="$(printf '%s\n%s\n' "$folder" "$folder\\$(basename "$wine_poster")")"
[ "$(tr -d '\r' <"$opened")" = "$expected" ] ||
  fail "预览 asked the shell for $(cat "$opened"), not $expected"
close_window wine
wine_settled
