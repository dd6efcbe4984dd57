// SPDX-License-Identifier: MIT
// plakora-batch running out of memory on its pool's threads: one report on standard error and
// exit code -1, with not a byte more to be had once memory has run out.
#include "batch/out_of_memory_exit.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <latch>
#include <string>
#include <thread>
#include <vector>

namespace {

// Memory that has run out stays out: from the moment `starved` is set, every allocation of any
// thread fails, Qt's and the C++ library's alike, as when another process took the rest.
std::atomic<bool> starved{false};

}  // namespace

// glibc's own allocator, behind the replacements below.
extern "C" void* __libc_malloc(std::size_t size);
extern "C" void* __libc_calloc(std::size_t count, std::size_t size);
extern "C" void* __libc_realloc(void* block, std::size_t size);

extern "C" void* malloc(std::size_t size) noexcept {
  if (starved.load()) {
    errno = ENOMEM;
    return nullptr;
  }
  return __libc_malloc(size);
}

extern "C" void* calloc(std::size_t count, std::size_t size) noexcept {
  if (starved.load()) {
    errno = ENOMEM;
    return nullptr;
  }
  return __libc_calloc(count, size);
}

extern "C" void* realloc(void* block, std::size_t size) noexcept {
  if (starved.load()) {
    errno = ENOMEM;
    return nullptr;
  }
  return __libc_realloc(block, size);
}

namespace plakora::batch {
namespace {

char* volatile kept = nullptr;

// Starts `threads` threads that run out of memory together.
[[noreturn]] void RunOutTogether(int threads) {
  InstallOutOfMemoryExit();
  std::latch start(threads + 1);
  std::vector<std::thread> workers;
  for (int i = 0; i < threads; ++i) {
    workers.emplace_back([&start] {
      start.arrive_and_wait();
      kept = new char[64];
    });
  }
  starved.store(true);
  start.arrive_and_wait();
  for (std::thread& worker : workers) worker.join();
  std::_Exit(0);  // only when nothing noticed
}

class OutOfMemoryExit : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_P(OutOfMemoryExit, IsReportedOnceOnStandardErrorWithMinusOne) {
  EXPECT_EXIT(RunOutTogether(GetParam()), ::testing::ExitedWithCode(255),
              ::testing::Eq(std::string("Plakora: 严重错误: 内存不足\n")));
}

INSTANTIATE_TEST_SUITE_P(Batch, OutOfMemoryExit, ::testing::Values(1, 4),
                         [](const auto& row) { return std::to_string(row.param) + "Threads"; });

}  // namespace
}  // namespace plakora::batch
