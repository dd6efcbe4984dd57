// SPDX-License-Identifier: MIT
#include "console.h"

#include <algorithm>
#include <cstdio>

#include "platform_features.h"
#include "redirected_encoding.h"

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

void PrintBytes(std::FILE* stream, const char* bytes, std::size_t size) {
  std::fwrite(bytes, 1, size, stream);
  std::fflush(stream);
}

// Decided for each write: the stream may have had text before, and a mark is only for a
// file's first bytes.
RedirectedEncoding EncodingAt([[maybe_unused]] std::FILE* stream) {
#if PLAKORA_HAVE_WIDE_CONSOLE
  const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
  LARGE_INTEGER position{};
  LARGE_INTEGER size{};
  const bool diskFile = handle != INVALID_HANDLE_VALUE && GetFileType(handle) == FILE_TYPE_DISK &&
                        SetFilePointerEx(handle, LARGE_INTEGER{}, &position, FILE_CURRENT) &&
                        GetFileSizeEx(handle, &size);
  // A file opened for appending may say it is at 0 until its first write; its size tells.
  return ChooseRedirectedEncoding(
      GetACP(), {diskFile, diskFile ? std::max(position.QuadPart, size.QuadPart) : 0});
#else
  return {};  // the system's encoding, which says Chinese
#endif
}

QByteArray Encoded(const QString& text, const RedirectedEncoding& encoding) {
  return encoding.utf8 ? text.toUtf8() : text.toLocal8Bit();
}

// Files and pipes get the system's encoding where it can say Chinese, UTF-8 elsewhere.
void PrintEncoded(std::FILE* stream, const QByteArray& bytes, const RedirectedEncoding& encoding) {
  static constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";
  if (encoding.byteOrderMark) PrintBytes(stream, kByteOrderMark, sizeof kByteOrderMark - 1);
  PrintBytes(stream, bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

void Print(std::FILE* stream, const QString& text) {
  if (PrintToConsole(stream, text)) return;
  const RedirectedEncoding encoding = EncodingAt(stream);
  PrintEncoded(stream, Encoded(text, encoding), encoding);
}

}  // namespace

void PrintOut(const QString& text) { Print(stdout, text); }

void PrintError(const QString& text) { Print(stderr, text); }

// The code page stays as it was at start; only the mark depends on where the stream is.
PreparedError::PreparedError(const QString& text)
    : text_(text), bytes_(Encoded(text, EncodingAt(stderr))) {}

void PreparedError::write() const {
  if (!PrintToConsole(stderr, text_)) PrintEncoded(stderr, bytes_, EncodingAt(stderr));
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
