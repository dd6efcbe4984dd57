// SPDX-License-Identifier: MIT
#include "runtime/qr/picture_codes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace plakora {
namespace {

// kPay and kPay2 are two different pay-code texts, so a picture holding both has two distinct pay
// codes.
const char* const kPay = "wxp://f2f0k3Yx0lYgR1Cq9nJ2uXz7aQw";
const char* const kPay2 = "https://payapp.weixin.qq.com/qr/AbC";
// kPaying has 18 digits and kUnionPaying 19; in the table the first always brings the refusal, the
// second only a warning.
const char* const kPaying = "134567890123456789";
const char* const kUnionPaying = "6212345678901234567";
const char* const kAlipay = "https://qr.alipay.com/fkx17283ngcxtf2sbzjyae4";
const char* const kUnionPay = "https://qr.95516.com/00010000/0123456789";
const char* const kFriend = "https://u.wechat.com/EAbCdEfGhIjK";
const char* const kGroup = "https://weixin.qq.com/g/AbCdEfGhIjK";
const char* const kShop = "https://shop.example.com/pay/17";

constexpr const char* kRefused = "这是顾客付钱用的付款码，不是收款码，请勿给他人看";

// expected lists the texts that are kept, in order; an empty refusal or warning means none is
// given.
struct PictureCase {
  const char* name;
  std::vector<const char*> texts;
  std::vector<const char*> expected;
  const char* refusal;
  const char* warning;
};

// The 19-digit text is dropped from expected when a pay code is beside it, but kept when it is
// alone or beside kAlipay; the warning is given in all of these rows.
const PictureCase kPictureCases[] = {
    {"NoCode", {}, {}, "", "图片中未识别到二维码"},
    {"PayCode", {kPay}, {kPay}, "", ""},
    {"PayingCodeAlone", {kPaying}, {kPaying}, kRefused, ""},
    {"PayingCodeBesidePayCode", {kPay, kPaying}, {kPay, kPaying}, kRefused, ""},
    {"MaybePayingBesidePayCode",
     {kPay, kUnionPaying},
     {kPay},
     "",
     "图片中可能是付款码，请勿给他人看"},
    {"MaybePayingBeforePayCode",
     {kUnionPaying, kPay2},
     {kPay2},
     "",
     "图片中可能是付款码，请勿给他人看"},
    {"MaybePayingAlone", {kUnionPaying}, {kUnionPaying}, "", "图片中可能是付款码，请勿给他人看"},
    {"MaybePayingBesideAlipay",
     {kAlipay, kUnionPaying},
     {kAlipay, kUnionPaying},
     "",
     "图片中可能是付款码，请勿给他人看"},
    {"PayCodeWithAFriendCard", {kFriend, kPay}, {kPay}, "", ""},
    // Two tills' codes: a customer may pay the wrong one.
    {"TwoPayCodesAndAlipay",
     {kPay, kAlipay, kPay2},
     {kPay, kPay2},
     "",
     "图片中有两个不同的微信收款码"},
    {"UnknownBesideAlipay", {kAlipay, kShop}, {kAlipay, kShop}, "", ""},
    {"Alipay", {kAlipay}, {kAlipay}, "", "图片中是支付宝收款码，不是微信收款码"},
    {"TwoInOneWithoutWeChat",
     {kUnionPay, kAlipay, kFriend},
     {kUnionPay, kAlipay, kFriend},
     "",
     "图片中是云闪付收款码、支付宝收款码，不是微信收款码"},
    {"FriendCard", {kFriend}, {kFriend}, "", "图片中是加好友二维码，不是收款码"},
    {"GroupAndFriendCards",
     {kGroup, kFriend},
     {kGroup, kFriend},
     "",
     "图片中是群二维码、加好友二维码，不是收款码"},
};

// fromUtf8 because the literals, the Chinese ones included, are UTF-8 char strings.
QStringList Texts(const std::vector<const char*>& texts) {
  QStringList list;
  for (const char* text : texts) list.append(QString::fromUtf8(text));
  return list;
}

TEST(PictureCodesTest, FirstMatchingRuleDecides) {
  for (const PictureCase& c : kPictureCases) {
    // Puts the row's name on every failure inside the loop, so the failing row can be found.
    SCOPED_TRACE(c.name);
    const PictureCodes codes = JudgePictureCodes(Texts(c.texts));
    EXPECT_EQ(codes.expected, Texts(c.expected));
    // Compared as std::string so that a mismatch prints as readable UTF-8 rather than as a
    // QString.
    EXPECT_EQ(codes.refusal.toStdString(), c.refusal);
    EXPECT_EQ(codes.warning.toStdString(), c.warning);
  }
}

}  // namespace
}  // namespace plakora
