# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# warning_free_build <preset> [build options...]: builds the configured preset, its output
# shown and kept in build/<preset>/build-output.log, and fails when a line of it is a
# compiler's or linker's warning (GCC's and Clang's "<where>: warning: " form), listing them.
# Warnings are not errors, so one build serves scripts/run and scripts/test alike; the
# compiler cache replays the warnings of the compiles it serves. Sourced by scripts/test.
warning_free_build() {
  local preset=$1 log warnings
  shift
  log="build/$preset/build-output.log"
  cmake --build --preset "$preset" "$@" 2>&1 | tee "$log"
  # Colours removed, in case a compiler was told to print them.
  warnings=$(sed 's/\x1b\[[0-9;]*[mK]//g' "$log" | grep -F ': warning: ' | awk '!seen[$0]++' ||
    true)
  if [ -n "$warnings" ]; then
    printf '%s: the %s build printed warnings (all of its output: %s):\n%s\n' \
      "$(basename "$0")" "$preset" "$log" "$warnings" >&2
    return 1
  fi
}
