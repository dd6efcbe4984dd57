# SPDX-License-Identifier: MIT
# Step "tests": the window's tests, built for Windows, under Wine.
while read -r framework test; do
  name="$(basename "$test" .exe)"
  # Qt Test writes to the debugger, not to standard output, when it has no console window.
  options=() console="$logs/$name.log"
  if [ "$framework" = qt ]; then
    options=(-o "$(winepath -w "$logs/$name.log"),txt") console="$logs/$name.console.log"
  fi
  if ! limited 600 "$name to finish under Wine" wine "$test" "${options[@]}" >"$console" 2>&1; then
    tail -n 30 "$logs/$name.log" >&2
    fail "$name failed under Wine: $logs/$name.log"
  fi
  echo "$name: $(grep -a '^Totals:' "$logs/$name.log" || tail -n 1 "$logs/$name.log")"
done <build/windows/windows/tests.txt
