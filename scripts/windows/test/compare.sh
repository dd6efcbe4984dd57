# SPDX-License-Identifier: MIT
# Step "compare": the same steps with the Linux window give the poster to compare: same size,
# differences only where the texts are, the digit and the amount whole inside their labels.
mkdir -p "$sandbox/linux/Desktop"
HOME="$sandbox/linux" QT_QPA_PLATFORM=xcb start_program linux build/dev/app/plakora
wait_for "the linux window to show" 120 find_window
use_window linux "$sandbox/picture.jpg" "$sandbox/linux/Desktop"
close_window linux
/usr/bin/python3 tests/windows/compare_posters.py "$logs/linux-poster.jpg" "$logs/wine-poster.jpg" \
  "$logs/poster-difference.pgm" | tee "$logs/poster-comparison.txt" ||
  fail "the posters differ beyond their texts: $logs/poster-comparison.txt"
