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

#if PLAKORA_HAVE_WIDE_CONSOLE
// Whether the ANSI code page, in which Windows programs read redirected output, can say
// Chinese: not on an English Windows, where every character would come out as "?".
bool AnsiSaysChinese() {
  static const bool says = [] {
    const wchar_t probe[] = L"生成海报";
    BOOL lost = FALSE;
    char bytes[32];
    return WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, probe, -1, bytes,
                               static_cast<int>(sizeof bytes), nullptr, &lost) > 0 &&
           !lost;
  }();
  return says;
}

// A file at its start gets UTF-8's byte-order mark, by which Notepad tells UTF-8 from ANSI.
QByteArray MarkedForFile(std::FILE* stream, const QByteArray& utf8) {
  const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
  LARGE_INTEGER position{};
  const bool atFileStart =
      handle != INVALID_HANDLE_VALUE && GetFileType(handle) == FILE_TYPE_DISK &&
      SetFilePointerEx(handle, LARGE_INTEGER{}, &position, FILE_CURRENT) && position.QuadPart == 0;
  return atFileStart ? QByteArray("\xEF\xBB\xBF") + utf8 : utf8;
}
#endif

// Files and pipes get the system's encoding where it can say Chinese, UTF-8 elsewhere.
QByteArray Encoded([[maybe_unused]] std::FILE* stream, const QString& text) {
#if PLAKORA_HAVE_WIDE_CONSOLE
  if (!AnsiSaysChinese()) return MarkedForFile(stream, text.toUtf8());
#endif
  return text.toLocal8Bit();
}

void Print(std::FILE* stream, const QString& text) {
  if (!PrintToConsole(stream, text)) PrintBytes(stream, Encoded(stream, text));
}

}  // namespace

void PrintOut(const QString& text) { Print(stdout, text); }

void PrintError(const QString& text) { Print(stderr, text); }

PreparedError::PreparedError(const QString& text) : text_(text), bytes_(Encoded(stderr, text)) {}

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
