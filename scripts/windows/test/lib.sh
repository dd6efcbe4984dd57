# SPDX-License-Identifier: MIT
# What the steps of scripts/test-windows share: reporting, waiting with a limit, the window.
# Sourced by scripts/test-windows; every step runs in its shell.

step="" # the step under way, named when one fails
stage() { printf '== [%s, +%ds] %s\n' "$(date +%T)" $((SECONDS - started)) "$*"; }
fail() {
  echo "test-windows: FAILED in step ${step:-setup}: $*" >&2
  # What the window showed when it failed, its status line included.
  if [ -n "${window:-}" ]; then
    import -window "$window" "$logs/at-failure.png" 2>/dev/null || true
  fi
  echo "test-windows: screenshots and logs in $logs" >&2
  exit 1
}

# Wine, its server, cmd, import, xdotool and xwininfo all go through limited: none of them may
# wait forever.
# shellcheck source=scripts/lib/limited.sh
source scripts/lib/limited.sh
import() { limited 30 "ImageMagick to capture a window" import "$@"; }
xdotool() { limited 30 "xdotool $1" xdotool "$@"; }
xwininfo() { limited 30 "xwininfo to list the windows" xwininfo "$@"; }
winepath() { limited 60 "Wine to translate a path" winepath "$@"; }

# poll <seconds> <command...>: polls the command until it succeeds; false after <seconds>.
poll() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@" 2>/dev/null; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.2
  done
}
# wait_for <what> <seconds> <command...>: as poll, failing with what it waited for.
wait_for() {
  local what=$1 limit=$2
  shift 2
  poll "$limit" "$@" || fail "gave up after ${limit}s waiting for $what"
}

# Waits for every program of the prefix to end.
wine_settled() {
  limited 120 "the Wine programs of the prefix to end" wineserver --wait ||
    fail "the Wine programs of the prefix did not end"
}
# Ends this run's Wine server and everything it runs, whatever state it is in.
end_wine() { limited 60 "the Wine server to end" wineserver -k 2>/dev/null || true; }

window="" offset_x=0 offset_y=0
find_window() {
  window="$(xdotool search --onlyvisible --name "$title" | head -n 1)"
  [ -n "$window" ]
}
# The client area's place in the X window: none, or Windows' frame when Wine draws it.
measure_frame() {
  local WIDTH HEIGHT X Y SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$window")"
  offset_x=$(((WIDTH - client_width) / 2))
  offset_y=$((HEIGHT - client_height - offset_x))
}
click() { xdotool mousemove --window "$window" $((offset_x + $1)) $((offset_y + $2)) click 1; }
# Keys go to the window under the pointer when no window manager runs.
keys_to() { xdotool mousemove --window "$1" 5 5 windowfocus "$1" key "${@:2}"; }
last_pixels=""
# The poster area shows a picture other than `$1` and has stopped changing.
poster_settled_apart_from() {
  local now
  import -window "$window" -crop "${poster_width}x$poster_height+$offset_x+$offset_y" "$sandbox/poster-area.ppm"
  now="$(md5sum <"$sandbox/poster-area.ppm")"
  if [ "$now" = "$last_pixels" ] && [ "$now" != "$1" ] &&
    [ "$(identify -format %k "$sandbox/poster-area.ppm")" -gt 16 ]; then
    return 0
  fi
  last_pixels="$now"
  return 1
}
# Wine's file dialog has no name, so shown windows are found by class; the root window and
# Wine's 1×1 helper windows are not dialogs.
shown_windows() {
  local root_id
  root_id="$(printf '%d' "$(xwininfo -root | awk '/Window id:/ {print $4; exit}')")"
  xdotool search --onlyvisible --class '.' | grep -vx "$root_id"
}
other_window() {
  local id WIDTH HEIGHT X Y SCREEN WINDOW
  dialog=""
  for id in $(shown_windows | grep -vx "$window"); do
    eval "$(xdotool getwindowgeometry --shell "$id")"
    if [ "$WIDTH" -ge 200 ] && [ "$HEIGHT" -ge 150 ]; then dialog=$id; fi
  done
  [ -n "$dialog" ]
}
window_gone() { ! shown_windows | grep -qx "$1"; }
exited() { ! kill -0 "$1" 2>/dev/null; }
a_poster_in() { compgen -G "$1/微信收款码海报文件夹/*.jpg" >/dev/null; }

# start_program <label> <command...>: starts a window program in the background, its pid in
# $program, ended by the limit should it never end.
start_program() {
  local label=$1
  shift
  limited 900 "the $label program to end" "$@" >"$logs/$label.log" 2>&1 &
  program=$!
  pids+=("$program")
}

# use_window <label> <picture as typed into the file dialog> <desktop>: with the program's
# window shown, loads the picture, generates, and leaves the program running.
use_window() {
  local label=$1 picture=$2 desktop=$3 blank
  measure_frame
  last_pixels=""
  wait_for "the $label window to paint" 60 poster_settled_apart_from none
  import -window "$window" "$logs/$label-window.png"
  blank="$last_pixels"

  # Escape in the file dialog closes the dialog alone: the second one shows.
  click "$load_picture_button_x" "$load_picture_button_y" # 载入图片
  wait_for "the $label file dialog" 60 other_window
  import -window "$dialog" "$logs/$label-file-dialog.png"
  keys_to "$dialog" Escape
  wait_for "the $label file dialog to close on Escape" 60 window_gone "$dialog"
  click "$load_picture_button_x" "$load_picture_button_y"
  wait_for "the $label file dialog, again after Escape" 60 other_window
  keys_to "$dialog" alt+n
  xdotool type --delay 30 "$picture"
  xdotool key Return
  wait_for "the $label file dialog to close" 60 window_gone "$dialog"
  last_pixels=""
  wait_for "the $label window to show the picture" 60 poster_settled_apart_from "$blank"

  # An amount too wide for its label at the label's own size: drawn smaller, whole.
  local loaded="$last_pixels"
  click "$amount_edit_x" "$amount_edit_y" # the amount edit box
  keys_to "$window" ctrl+a
  xdotool type --delay 30 "$amount"
  last_pixels=""
  wait_for "the $label window to show the amount" 30 poster_settled_apart_from "$loaded"

  click "$generate_button_x" "$generate_button_y" # 生成图片
  wait_for "a poster in the $label desktop's 微信收款码海报文件夹" 60 a_poster_in "$desktop"
  import -window "$window" "$logs/$label-window-after.png"
  poster="$(compgen -G "$desktop/微信收款码海报文件夹/*.jpg" | head -n 1)"
  cp "$poster" "$logs/$label-poster.jpg"
  [ "$(zbarimg -q --raw "$poster")" = "$payload" ] || fail "the $label poster does not scan: $logs/$label-poster.jpg"
}

# close_window <label>: Escape, then the exit code must be 0.
close_window() {
  local code=0
  keys_to "$window" Escape
  wait_for "the $1 program to end after Escape" 60 exited "$program"
  wait "$program" || code=$?
  [ "$code" -eq 0 ] || fail "the $1 program ended with exit code $code after Escape: $logs/$1.log"
}
