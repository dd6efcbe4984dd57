// SPDX-License-Identifier: MIT
#include "console.h"

#include <cstdio>

#include "platform_features.h"

#if PLAKORA_HAVE_WIDE_CONSOLE
#include <io.h>
#include <windows.h>
#endif
#if PLAKORA_HAVE_ISATTY
#include <unistd.h>
#endif

namespace plakora::batch {
namespace {

#if PLAKORA_HAVE_WIDE_CONSOLE
HANDLE ConsoleOf(std::FILE* stream) {
  const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
  DWORD mode = 0;
  return handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) ? handle : nullptr;
}
#endif

void Print(std::FILE* stream, const QString& text) {
#if PLAKORA_HAVE_WIDE_CONSOLE
  // The console's code page is the OEM one, which on most systems cannot say Chinese.
  if (HANDLE console = ConsoleOf(stream)) {
    std::fflush(stream);
    DWORD written = 0;
    WriteConsoleW(console, reinterpret_cast<const wchar_t*>(text.utf16()),
                  static_cast<DWORD>(text.size()), &written, nullptr);
    return;
  }
#endif
  const QByteArray bytes = text.toLocal8Bit();
  std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
  std::fflush(stream);
}

}  // namespace

void PrintOut(const QString& text) { Print(stdout, text); }

void PrintError(const QString& text) { Print(stderr, text); }

bool StandardErrorIsTerminal() {
#if PLAKORA_HAVE_WIDE_CONSOLE
  return ConsoleOf(stderr) != nullptr;
#elif PLAKORA_HAVE_ISATTY
  return isatty(STDERR_FILENO) != 0;
#else
  return false;
#endif
}

}  // namespace plakora::batch
