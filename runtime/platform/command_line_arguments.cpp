// SPDX-License-Identifier: MIT
#include "command_line_arguments.h"

#include "platform_features.h"

#if PLAKORA_HAVE_WIDE_COMMAND_LINE
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>
#endif

namespace plakora {

// On Windows argv is ignored and the system's UTF-16 command line is split again; a failed split
// yields an empty list. On every platform index 0, the program name, is skipped.
QStringList CommandLineArguments([[maybe_unused]] int argc, [[maybe_unused]] char** argv) {
  QStringList arguments;
#if PLAKORA_HAVE_WIDE_COMMAND_LINE
  int count = 0;
  if (wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
    for (int i = 1; i < count; ++i) {
      arguments.append(QString::fromWCharArray(wide[i]));
    }
    LocalFree(wide);
  }
#else
  for (int i = 1; i < argc; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));
#endif
  return arguments;
}

}  // namespace plakora
