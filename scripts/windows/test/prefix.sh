# SPDX-License-Identifier: MIT
# Step "prefix": Xvfb and a fresh Wine prefix in a temporary HOME, with the shell's open
# commands recorded and Windows 10's button face.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$sandbox/display" 2>"$logs/xvfb.log" &
pids+=($!)
wait_for "the X server" 30 test -s "$sandbox/display"
export DISPLAY=":$(cat "$sandbox/display")"
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_RUNTIME_DIR DBUS_SESSION_BUS_ADDRESS
export WINEDEBUG=-all
# No Mono or Gecko installers, no menu entries written into the host's desktop.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

# The programs that open folders and JPEG files: one that writes down what it was asked. A GUI
# program without windows, as Explorer would be: a console one gets a console window under
# Wine, which takes the keyboard from plakora.exe.
x86_64-w64-mingw32-gcc-posix -municode -mwindows -O2 -Wall -Wextra -Werror -s \
  -o "$sandbox/record_shell_open.exe" tests/windows/record_shell_open.c

# fresh_prefix <n>: a new HOME and Wine prefix, set up; false when Wine does not start in time.
fresh_prefix() {
  export HOME="$sandbox/home$1" WINEPREFIX="$sandbox/home$1/.wine"
  mkdir -p "$HOME/Desktop" # made before the prefix, Wine links its desktop folder to it
  limited 300 "wineboot to make the prefix" wineboot --init >"$logs/wineboot-$1.log" 2>&1 || return 1
  limited 120 "the new prefix's programs to end" wineserver --wait || return 1
  # Qt's window font on Windows is Tahoma, which a fresh prefix lacks; Wine's own copy stands in.
  cp /usr/share/wine/fonts/tahoma.ttf /usr/share/wine/fonts/tahomabd.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
  cp "$sandbox/record_shell_open.exe" "$WINEPREFIX/drive_c/"
  opened="$WINEPREFIX/drive_c/shell-open.txt"
  local handler='@="\"C:\\record_shell_open.exe\" \"C:\\shell-open.txt\" \"%1\""'
  # Without its DDE key, a folder goes to the command instead of to Wine's running explorer.
  # Button face, which the header's uncovered row shows, is Windows 10's, not Wine's lighter one.
  printf '%s\r\n' REGEDIT4 '' '[-HKEY_CLASSES_ROOT\Folder\shell\open\ddeexec]' '' \
    '[HKEY_CLASSES_ROOT\Folder\shell\open\command]' "$handler" '' \
    '[HKEY_CLASSES_ROOT\.jpg]' '@="PlakoraTest.jpg"' '' \
    '[HKEY_CLASSES_ROOT\PlakoraTest.jpg\shell\open\command]' "$handler" '' \
    '[HKEY_CURRENT_USER\Control Panel\Colors]' '"ButtonFace"="240 240 240"' >"$sandbox/prefix.reg"
  limited 120 "regedit to set up the prefix" wine regedit /S "$(winepath -w "$sandbox/prefix.reg")" ||
    return 1
  limited 120 "regedit's changes to be saved" wineserver --wait
}

prefixes=1
if ! fresh_prefix 1; then
  echo "test-windows: Wine did not start in prefix 1 ($logs/wineboot-1.log); ending it and trying once more in a fresh prefix" >&2
  end_wine
  prefixes=2
  fresh_prefix 2 || fail "Wine did not start in a fresh prefix either: $logs/wineboot-2.log"
fi
