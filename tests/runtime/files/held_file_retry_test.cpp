// SPDX-License-Identifier: MIT
// A poster file another program holds open is tried again for a while, then refused with the
// reason; any other failure is told at once. Decided here without Windows' share modes.
#include "runtime/files/held_file_retry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace plakora {
namespace {

constexpr char kHeldText[] = "文件被其他程序占用，请关闭后重试";

struct RetryCase {
  const char* name;
  // One per try: 'w' written, 'r' replace failed, 'o' failed before the replace.
  std::string tries;
  int heldFor;         // how many times the "held?" check says yes before it says no
  const char* result;  // "": written
  int attempts;
  int pauses;
};

void PrintTo(const RetryCase& row, std::ostream* out) { *out << row.name; }

class RetryWhileHeldTest : public ::testing::TestWithParam<RetryCase> {};

TEST_P(RetryWhileHeldTest, TriesAgainOnlyWhileTheTargetIsHeld) {
  const RetryCase& c = GetParam();
  int attempts = 0;
  int asked = 0;
  int pauses = 0;
  const FileWriteResult result = RetryWhileHeld(
      [&] {
        const char kind = c.tries[std::min<std::size_t>(attempts, c.tries.size() - 1)];
        ++attempts;
        if (kind == 'w') return ReplaceAttempt{};
        if (kind == 'r') return ReplaceAttempt{{QStringLiteral("拒绝访问")}, true};
        return ReplaceAttempt{{QStringLiteral("磁盘已满")}, false};
      },
      [&] { return asked++ < c.heldFor; }, [&] { ++pauses; });
  EXPECT_EQ(result.error, QString::fromUtf8(c.result));
  EXPECT_EQ(attempts, c.attempts);
  EXPECT_EQ(pauses, c.pauses);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RetryWhileHeldTest,
    ::testing::Values(RetryCase{"WrittenAtOnce", "w", 0, "", 1, 0},
                      RetryCase{"FullDiskIsToldAtOnce", "o", 5, "磁盘已满", 1, 0},
                      RetryCase{"ReplaceRefusedButNotHeld", "r", 0, "拒绝访问", 1, 0},
                      RetryCase{"LetGoAfterTwoTries", "rrw", 2, "", 3, 2},
                      RetryCase{"StillHeldAfterWhileGivesTheReason", "r", 1000, kHeldText,
                                kHeldRetries + 1, kHeldRetries},
                      RetryCase{"HeldThenAnotherFailure", "rro", 2, "磁盘已满", 3, 2}),
    [](const ::testing::TestParamInfo<RetryCase>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace plakora
