// SPDX-License-Identifier: MIT
// Stands in, in the test's Wine prefix, for the programs Windows opens folders and files
// with: record_shell_open.exe <log> <path> appends the path, UTF-8, as one line to the log.
#include <windows.h>

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) return 2;
  char line[4 * MAX_PATH + 2];
  const int length = WideCharToMultiByte(CP_UTF8, 0, argv[2], -1, line, sizeof line - 1, NULL, NULL);
  if (length <= 0) return 1;
  line[length - 1] = '\n';  // in place of the terminating NUL
  HANDLE log = CreateFileW(argv[1], FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL,
                           OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
  if (log == INVALID_HANDLE_VALUE) return 1;
  DWORD written = 0;
  const BOOL ok = WriteFile(log, line, (DWORD)length, &written, NULL);
  CloseHandle(log);
  return ok && written == (DWORD)length ? 0 : 1;
}
