// SPDX-License-Identifier: MIT
// Which device and amount can name a poster file, on Linux and Windows alike.
#include "poster/output/poster_names.h"

#include <gtest/gtest.h>

#include <cctype>

namespace plakora {
namespace {

struct NameCase {
  const char* label;
  QString amount;
  std::optional<QString> problem;
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.label; }

class PosterNameTest : public ::testing::TestWithParam<NameCase> {};

// "1号设备" is 10 bytes of UTF-8, "元.jpg" 7, and the temporary name the poster is first
// written under adds 7 more.
const QString kDevice = QStringLiteral("1号设备");

TEST_P(PosterNameTest, NamesThePosterOrSaysWhyNot) {
  EXPECT_EQ(PosterNameProblem(kDevice, GetParam().amount), GetParam().problem);
}

INSTANTIATE_TEST_SUITE_P(
    Amounts, PosterNameTest,
    ::testing::Values(
        NameCase{"plain", QStringLiteral("10.5"), std::nullopt},
        NameCase{"empty", QString(), std::nullopt},
        NameCase{"slash", QStringLiteral("1/2"), QStringLiteral("金额含有文件名不允许的字符 /")},
        NameCase{"colon", QStringLiteral("1:2"), QStringLiteral("金额含有文件名不允许的字符 :")},
        NameCase{"tab", QStringLiteral("1\t2"), QStringLiteral("金额含有控制字符")},
        NameCase{"delete",
                 QStringLiteral("1\x7f"
                                "2"),
                 QStringLiteral("金额含有控制字符")},
        // 10 + 231 + 7 + 7 = 255 bytes.
        NameCase{"longest in bytes", QString(231, u'1'), std::nullopt},
        NameCase{"a byte too long", QString(232, u'1'), QStringLiteral("文件名太长")},
        // 77 CJK characters are 231 bytes but only 77 UTF-16 units.
        NameCase{"CJK at the byte limit", QString(77, u'元'), std::nullopt},
        NameCase{"CJK past the byte limit", QString(78, u'元'), QStringLiteral("文件名太长")},
        // Characters outside the basic plane: two UTF-16 units, four bytes each.
        NameCase{"emoji past the byte limit", QString::fromUtf8("😀").repeated(58),
                 QStringLiteral("文件名太长")}),
    [](const ::testing::TestParamInfo<NameCase>& test) {
      std::string name = test.param.label;
      for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

TEST(PosterBaseName, IsDeviceAmountAndYuan) {
  EXPECT_EQ(PosterBaseName(QStringLiteral("3号设备"), QStringLiteral("25")),
            QStringLiteral("3号设备25元"));
}

}  // namespace
}  // namespace plakora
