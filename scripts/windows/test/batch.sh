# SPDX-License-Identifier: MIT
# Step "batch": plakora-batch.exe under Wine writes the window's poster byte for byte, in the
# encoding the code page and the stream call for, at any display scale; 全部生成.bat makes
# every device and amount.
# batch <what it makes> <arguments...>
batch() {
  local what=$1
  shift
  limited 300 "plakora-batch.exe to make $what" wine "$program_dir/plakora-batch.exe" "$@"
}
# Into a folder with a Chinese name: the same bytes as the window's poster.
batch_folder="$HOME/Desktop/批量海报"
batch "one poster" --picture "$(winepath -w "$sandbox/picture.jpg")" --devices 1 --amounts "$amount" \
  --out "$(winepath -w "$batch_folder")" >"$logs/batch.log" 2>&1 ||
  fail "plakora-batch.exe failed: $logs/batch.log"
cmp "$batch_folder/$(basename "$wine_poster")" "$wine_poster" ||
  fail "plakora-batch.exe's poster differs from the window's: $logs/batch.log"
# Its output in a file, where the ANSI code page has no Chinese (here 1252, as on an English
# Windows): UTF-8 with a byte-order mark, which Notepad reads.
starts_with_bom() { [ "$(head -c 3 "$1" | od -An -tx1 | tr -d ' ')" = efbbbf ]; }
starts_with_bom "$logs/batch.log" &&
  grep -q "已生成 1 张海报" "$logs/batch.log" ||
  fail "plakora-batch.exe's output in a file does not read as UTF-8: $logs/batch.log"
# Added to a file that holds text already: no second mark in its middle.
batch "its help" --help >>"$logs/batch.log" 2>&1 || fail "plakora-batch.exe --help failed: $logs/batch.log"
[ "$(grep -c $'\xEF\xBB\xBF' "$logs/batch.log")" -eq 1 ] ||
  fail "plakora-batch.exe wrote a byte-order mark into the middle of a file: $logs/batch.log"
# On a Chinese Windows (Wine takes the locale from the environment) the same output is GBK, as
# every Chinese program there writes it, without a byte-order mark.
LC_ALL=zh_CN.UTF-8 batch "its help on a Chinese Windows" --help >"$logs/batch-help-chinese.txt" 2>&1 ||
  fail "plakora-batch.exe --help failed on a Chinese Windows: $logs/batch-help-chinese.txt"
! starts_with_bom "$logs/batch-help-chinese.txt" &&
  iconv -f GBK -t UTF-8 <"$logs/batch-help-chinese.txt" | grep -q "用法：plakora-batch" ||
  fail "plakora-batch.exe's output in a file on a Chinese Windows is not GBK: $logs/batch-help-chinese.txt"
# At any display scale the same poster: its texts are hinted as at 100 %.
for scale in 1.25 1.75; do
  QT_SCALE_FACTOR=$scale batch "a poster at display scale $scale" --picture "$(winepath -w "$sandbox/picture.jpg")" --devices 1 \
    --amounts "$amount" --out "$(winepath -w "$sandbox/at-$scale")" >"$logs/batch-$scale.log" 2>&1 ||
    fail "plakora-batch.exe at display scale $scale failed: $logs/batch-$scale.log"
  cmp "$sandbox/at-$scale/$(basename "$wine_poster")" "$wine_poster" ||
    fail "the poster at display scale $scale differs from the one at 100 %"
done
# In a console (here a terminal, which Wine writes in UTF-8) its Chinese reads right whatever
# the code page: here 1252, which has no Chinese.
LC_ALL=C.UTF-8 limited 300 "plakora-batch.exe --help in a terminal" \
  script -qec "wine '$program_dir/plakora-batch.exe' --help" /dev/null >"$logs/batch-help.txt" 2>&1 ||
  fail "plakora-batch.exe --help failed: $logs/batch-help.txt"
grep -q "用法：plakora-batch" "$logs/batch-help.txt" ||
  fail "plakora-batch.exe's help does not read right in a console: $logs/batch-help.txt"
# 全部生成.bat with a picture dropped on it: every device, every amount of its line.
amounts="$(tr -d '\r' <"$program_dir/全部生成.bat" | sed -n 's/^set AMOUNTS=//p')"
[ -n "$amounts" ] || fail "全部生成.bat has no line of amounts"
echo | limited 600 "全部生成.bat to make every poster" \
  wine cmd /c "$(winepath -w "$program_dir/全部生成.bat")" "$(winepath -w "$sandbox/picture.jpg")" \
  >"$logs/all-posters.log" 2>&1 || fail "全部生成.bat failed: $logs/all-posters.log"
# Nothing dropped on it: plakora-batch.exe says what to do, in UTF-8 here, where the ANSI code
# page has no Chinese (the .bat itself holds no Chinese it prints).
echo | limited 300 "全部生成.bat with nothing dropped on it" \
  wine cmd /c "$(winepath -w "$program_dir/全部生成.bat")" >"$logs/nothing-dropped.log" 2>&1 || true
grep -q "请把带有收款二维码的图片拖到它的图标上" "$logs/nothing-dropped.log" ||
  fail "全部生成.bat with nothing dropped on it does not say what to do: $logs/nothing-dropped.log"
for device in 1 2 3 4 5; do
  for each in ${amounts//,/ }; do
    [ -f "$HOME/Desktop/微信收款码海报文件夹/${device}号设备${each}元.jpg" ] ||
      fail "全部生成.bat wrote no poster for device $device, amount $each: $logs/all-posters.log"
  done
done
# 打印海报.bat: the PDF beside the print posters, where 使用说明 says it is.
echo | limited 600 "打印海报.bat to make the print posters and their PDF" \
  wine cmd /c "$(winepath -w "$program_dir/打印海报.bat")" "$(winepath -w "$sandbox/picture.jpg")" \
  >"$logs/print-posters.log" 2>&1 || fail "打印海报.bat failed: $logs/print-posters.log"
[ -s "$HOME/Desktop/微信收款码海报文件夹/打印/打印海报.pdf" ] && grep -q "“打印海报.pdf”" "$program_dir/使用说明.txt" ||
  fail "打印海报.bat wrote no 打印海报.pdf beside its posters: $logs/print-posters.log"
wine_settled
