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

// Writes `text` to a Windows console as it is; false when `stream` is no console.
bool PrintToConsole([[maybe_unused]] std::FILE* stream, [[maybe_unused]] const QString& text) {
#if PLAKORA_HAVE_WIDE_CONSOLE
  // The console's code page is the OEM one, which on most systems cannot say Chinese.
  if (HANDLE console = ConsoleOf(stream)) {
    std::fflush(stream);
    DWORD written = 0;
    WriteConsoleW(console, reinterpret_cast<const wchar_t*>(text.constData()),
                  static_cast<DWORD>(text.size()), &written, nullptr);
    return true;
  }
#endif
  return false;
}

void PrintBytes(std::FILE* stream, const QByteArray& bytes) {
  std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
  std::fflush(stream);
}

void Print(std::FILE* stream, const QString& text) {
  if (!PrintToConsole(stream, text)) PrintBytes(stream, text.toLocal8Bit());
}

}  // namespace

void PrintOut(const QString& text) { Print(stdout, text); }

void PrintError(const QString& text) { Print(stderr, text); }

PreparedError::PreparedError(const QString& text) : text_(text), bytes_(text.toLocal8Bit()) {}

void PreparedError::write() const {
  if (!PrintToConsole(stderr, text_)) PrintBytes(stderr, bytes_);
}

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
