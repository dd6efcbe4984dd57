# SPDX-License-Identifier: MIT
# limited <seconds> <what> <command...>: runs the command, ended after <seconds> (killed ten
# seconds later if it does not end), and says what it waited for when the limit ended it.
# The command's exit code, 124 or 137 when the limit ended it. Sourced by the scripts whose
# outside programs (Xvfb, xdotool, xwininfo, Wine) could otherwise wait forever; the message
# names the script in limited_by, else the one sourcing this.
limited_by="${limited_by:-$(basename "$0")}"
limited() {
  local seconds=$1 what=$2 code=0
  shift 2
  timeout --kill-after=10 "$seconds" "$@" || code=$?
  if [ $code -eq 124 ] || [ $code -eq 137 ]; then
    echo "$limited_by: gave up after ${seconds}s waiting for $what ($*)" >&2
  fi
  return $code
}
