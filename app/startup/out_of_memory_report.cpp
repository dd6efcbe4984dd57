// SPDX-License-Identifier: MIT
#include "out_of_memory_report.h"

#include <QAbstractEventDispatcher>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>
#include <thread>

#include "fatal_error.h"

namespace plakora {
namespace {

// Enough for a message box on any platform once the memory is given back.
constexpr std::size_t kReserveBytes = 8u << 20;

// Written on the GUI thread before `ready` is set; read-only afterwards.
struct Prepared {
  FatalErrorReport report;
  std::thread::id guiThread;
  void* reserve = nullptr;
};
Prepared prepared;
std::atomic<bool> ready{false};
std::atomic<QAbstractEventDispatcher*> guiDispatcher{nullptr};
std::atomic<bool> workerRanOut{false};
std::terminate_handler defaultTerminate = nullptr;

[[noreturn]] void ExitWithoutReport() {
  std::fputs("Plakora: 严重错误: 内存不足\n", stderr);
  std::_Exit(kFatalExitCode);
}

// GUI thread only.
[[noreturn]] void ReportOutOfMemory() {
  static bool reporting = false;
  if (reporting) ExitWithoutReport();  // ran out again while showing the report
  reporting = true;
  std::free(prepared.reserve);
  prepared.reserve = nullptr;
  ShowFatalErrorAndExit(prepared.report);
}

bool OnGuiThread() {
  return ready.load(std::memory_order_acquire) && std::this_thread::get_id() == prepared.guiThread;
}

void HandleOutOfMemory() {
  if (!ready.load(std::memory_order_acquire)) ExitWithoutReport();  // nothing can be shown yet
  if (OnGuiThread()) ReportOutOfMemory();
  workerRanOut.store(true);
  if (QAbstractEventDispatcher* dispatcher = guiDispatcher.load()) dispatcher->wakeUp();
  throw std::bad_alloc();
}

[[noreturn]] void HandleTerminate() {
  // A worker's std::bad_alloc that nothing caught: the thread waits here for the GUI thread,
  // which is already on its way to report it and end the process.
  if (workerRanOut.load() && !OnGuiThread()) {
    for (;;) std::this_thread::sleep_for(std::chrono::hours(1));
  }
  if (defaultTerminate != nullptr) defaultTerminate();
  std::abort();
}

}  // namespace

void InstallOutOfMemoryHandlers() {
  std::set_new_handler(HandleOutOfMemory);
  const std::terminate_handler previous = std::set_terminate(HandleTerminate);
  if (previous != HandleTerminate) defaultTerminate = previous;
}

void PrepareOutOfMemoryReport() {
  if (!ready.load(std::memory_order_acquire)) {
    prepared.report = MakeFatalErrorReport(QStringLiteral("内存不足"));
    prepared.guiThread = std::this_thread::get_id();
    prepared.reserve = std::malloc(kReserveBytes);
    ready.store(true, std::memory_order_release);
  }
  QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
  if (dispatcher == nullptr || dispatcher == guiDispatcher.load()) return;
  // Emitted each time the loop wakes up: cheap enough for a look at one flag.
  QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, dispatcher, [] {
    if (workerRanOut.load(std::memory_order_relaxed)) ReportOutOfMemory();
  });
  QObject::connect(dispatcher, &QObject::destroyed, [] { guiDispatcher.store(nullptr); });
  guiDispatcher.store(dispatcher);
}

}  // namespace plakora
