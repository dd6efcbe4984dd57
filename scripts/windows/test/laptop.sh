# SPDX-License-Identifier: MIT
# Step "laptop": on a 1366 × 768 laptop at 125 % the window comes larger than at 100 %, yet
# whole on the screen.
# A new Wine server for the laptop's screen, with Wine's display scale at 120 dpi.
end_wine
wine_settled
Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp 3>"$sandbox/laptop-display" 2>>"$logs/xvfb.log" &
pids+=($!)
wait_for "the laptop's X server" 30 test -s "$sandbox/laptop-display"
export DISPLAY=":$(cat "$sandbox/laptop-display")"
printf '%s\r\n' REGEDIT4 '' '[HKEY_CURRENT_USER\Control Panel\Desktop]' \
  '"LogPixels"=dword:00000078' >"$sandbox/laptop.reg"
limited 120 "regedit to set Wine's display scale" wine regedit /S "$(winepath -w "$sandbox/laptop.reg")" ||
  fail "cannot set Wine's display scale"
wine_settled
start_program laptop wine "$program_dir/plakora.exe"
wait_for "the window on the laptop" 120 find_window
measure_frame
last_pixels=""
wait_for "the window on the laptop to paint" 60 poster_settled_apart_from none
import -window root "$logs/laptop-screen.png"
eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$X" -ge 0 ] && [ "$Y" -ge 0 ] && [ $((X + WIDTH)) -le 1366 ] && [ $((Y + HEIGHT)) -le 768 ] &&
  [ "$HEIGHT" -gt "$client_height" ] ||
  fail "the window is ${WIDTH}x$HEIGHT at $X,$Y on a 1366x768 screen at 125 %: $logs/laptop-screen.png"
keys_to "$window" Escape
wait_for "the program to end on Escape" 30 exited "$program"
