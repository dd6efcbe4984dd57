// SPDX-License-Identifier: MIT
// What plakora-batch's redirected text is encoded in on Windows, decided without Windows.
#include "batch/redirected_encoding.h"

#include <gtest/gtest.h>

#include <ostream>

namespace plakora::batch {
namespace {

struct EncodingCase {
  const char* name;
  unsigned codePage;
  StreamPlace place;
  bool utf8;
  bool byteOrderMark;
};

void PrintTo(const EncodingCase& row, std::ostream* out) { *out << row.name; }

class RedirectedEncodingTest : public testing::TestWithParam<EncodingCase> {};

TEST_P(RedirectedEncodingTest, FollowsTheCodePageAndWhereTheStreamIs) {
  const EncodingCase& c = GetParam();
  const RedirectedEncoding encoding = ChooseRedirectedEncoding(c.codePage, c.place);
  EXPECT_EQ(encoding.utf8, c.utf8);
  EXPECT_EQ(encoding.byteOrderMark, c.byteOrderMark);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RedirectedEncodingTest,
    testing::Values(EncodingCase{"ChineseWindowsFile", 936, {true, 0}, false, false},
                    EncodingCase{"Gb18030File", 54936, {true, 0}, false, false},
                    EncodingCase{"Utf8CodePageFile", 65001, {true, 0}, false, false},
                    EncodingCase{"EnglishWindowsNewFile", 1252, {true, 0}, true, true},
                    // An out-of-memory message after the summary: no mark in the file's middle.
                    EncodingCase{"EnglishWindowsFileWithText", 1252, {true, 57}, true, false},
                    EncodingCase{"EnglishWindowsPipe", 1252, {false, 0}, true, false},
                    // Big5 has no simplified characters.
                    EncodingCase{"TraditionalChineseWindowsFile", 950, {true, 0}, true, true},
                    EncodingCase{"JapaneseWindowsPipe", 932, {false, 0}, true, false}),
    [](const testing::TestParamInfo<EncodingCase>& row) { return row.param.name; });

}  // namespace
}  // namespace plakora::batch
