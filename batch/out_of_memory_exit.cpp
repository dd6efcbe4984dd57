// SPDX-License-Identifier: MIT
#include "out_of_memory_exit.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <thread>

#include "console.h"
#include "runtime/platform/fatal_error_report.h"

namespace plakora::batch {
namespace {

const PreparedError* message = nullptr;  // made once, kept to the end
std::atomic_flag reporting = ATOMIC_FLAG_INIT;

[[noreturn]] void ExitOutOfMemory() {
  // The first thread to run out sets the flag and reports. Any later thread sleeps until _Exit
  // ends the process.
  if (reporting.test_and_set()) {
    for (;;) std::this_thread::sleep_for(std::chrono::hours(1));
  }
  message->write();
  // _Exit ends the process without running destructors or atexit handlers.
  std::_Exit(kFatalExitCode);
}

}  // namespace

void InstallOutOfMemoryExit() {
  // When called again, the first message is kept and nothing more is allocated.
  if (message == nullptr) {
    message = new PreparedError(MakeFatalErrorReport(QStringLiteral("内存不足")).text + u'\n');
  }
  std::set_new_handler(ExitOutOfMemory);
}

}  // namespace plakora::batch
