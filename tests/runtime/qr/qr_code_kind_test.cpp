// SPDX-License-Identifier: MIT
#include "runtime/qr/qr_code_kind.h"

#include <gtest/gtest.h>

namespace plakora {
namespace {

constexpr QrCodeKind kPay = QrCodeKind::WeChatPay;
constexpr QrCodeKind kOther = QrCodeKind::OtherCollection;
constexpr QrCodeKind kPaying = QrCodeKind::PayingCode;
constexpr QrCodeKind kMaybe = QrCodeKind::MaybePayingCode;
constexpr QrCodeKind kCard = QrCodeKind::ContactCard;
constexpr QrCodeKind kUnknown = QrCodeKind::Unknown;

struct KindCase {
  const char* text;
  QrCodeKind kind;
  const char* name;
};

constexpr KindCase kKindCases[] = {
    // WeChat Pay collection codes.
    {"wxp://f2f0k3Yx0lYgR1Cq9nJ2uXz7aQw", kPay, "微信收款码"},
    {"WXP://F2F0K3YX0LYGR1CQ9NJ2UXZ7AQW", kPay, "微信收款码"},
    {"weixin://wxpay/bizpayurl?pr=AbCdEfG", kPay, "微信收款码"},
    {"Weixin://WXPAY/bizpayurl?pr=AbCdEfG", kPay, "微信收款码"},
    {"https://payapp.weixin.qq.com/qr/AbC?t=1", kPay, "微信收款码"},
    {"http://payapp.weixin.qq.com/qr/AbC", kPay, "微信收款码"},
    {"HTTPS://PAYAPP.WEIXIN.QQ.COM/qr/AbC", kPay, "微信收款码"},
    {"wxp:/f2f0", kUnknown, ""},
    {"weixin://wxpayx/", kUnknown, ""},
    // Its host is read as a web address's: any port, with or without a path, but the host
    // whole and no user part before it.
    {"https://payapp.weixin.qq.com:8443/qr/AbC", kPay, "微信收款码"},
    {"https://payapp.weixin.qq.com", kPay, "微信收款码"},
    {"https://payapp.weixin.qq.com/", kPay, "微信收款码"},
    {"https://payapp.weixin.qq.com?t=1", kPay, "微信收款码"},
    {"http://PayApp.Weixin.QQ.com:80", kPay, "微信收款码"},
    {"https://payapp.weixin.qq.com.example.com/qr", kUnknown, ""},
    {"https://payapp.weixin.qq.com.example.cn", kUnknown, ""},
    {"https://xpayapp.weixin.qq.com/qr", kUnknown, ""},
    {"https://user@payapp.weixin.qq.com/qr", kUnknown, ""},
    {"https://user:pw@payapp.weixin.qq.com/qr", kUnknown, ""},
    {"https://payapp.weixin.qq.com@example.cn/qr", kUnknown, ""},
    {"https://payapp.weixin.qq.com:port/qr", kUnknown, ""},
    {"https:payapp.weixin.qq.com/qr", kUnknown, ""},
    {"https:///payapp.weixin.qq.com/qr", kUnknown, ""},
    // Other apps' collection codes; Alipay writes its codes in capitals.
    {"https://qr.alipay.com/fkx17283ngcxtf2sbzjyae4", kOther, "支付宝收款码"},
    {"HTTPS://QR.ALIPAY.COM/FKX17283NGCXTF2SBZJYAE4", kOther, "支付宝收款码"},
    {"http://qr.alipay.com/fkx1", kOther, "支付宝收款码"},
    {"https://qr.95516.com/00010000/0123456789", kOther, "云闪付收款码"},
    {"Http://QR.95516.Com/00010000/0123", kOther, "云闪付收款码"},
    {"https://qr.alipay.comx/fkx1", kUnknown, ""},
    {"ftp://qr.alipay.com/fkx1", kUnknown, ""},
    // WeChat contact and group cards; only the scheme and the host ignore case.
    {"https://u.wechat.com/EAbCdEfGhIjK", kCard, "加好友二维码"},
    {"http://U.WeChat.com/EAbC", kCard, "加好友二维码"},
    {"https://weixin.qq.com/g/AbCdEfGhIjK", kCard, "群二维码"},
    {"HTTP://WEIXIN.QQ.COM/g/AbC", kCard, "群二维码"},
    {"https://weixin.qq.com/G/AbC", kUnknown, ""},
    {"https://weixin.qq.com/r/AbC", kUnknown, ""},
    // WeChat's paying code: 18 digits beginning 10 to 15.
    {"134567890123456789", kPaying, "微信付款码"},
    {"100000000000000000", kPaying, "微信付款码"},
    {"159999999999999999", kPaying, "微信付款码"},
    {"13456789012345678", kMaybe, "付款码"},    // 17 digits
    {"1345678901234567890", kMaybe, "付款码"},  // 19 digits
    {"094567890123456789", kMaybe, "付款码"},
    {"164567890123456789", kMaybe, "付款码"},
    // Alipay's: 16 to 24 digits beginning 25 to 30.
    {"2812345678901234", kPaying, "支付宝付款码"},
    {"281234567890123456789012", kPaying, "支付宝付款码"},
    {"251234567890123456", kPaying, "支付宝付款码"},
    {"301234567890123456", kPaying, "支付宝付款码"},
    {"281234567890123", kUnknown, ""},            // 15 digits
    {"2812345678901234567890123", kUnknown, ""},  // 25 digits
    {"241234567890123456", kMaybe, "付款码"},
    {"311234567890123456", kMaybe, "付款码"},
    // Other digits alone; UnionPay's paying code begins 62.
    {"6212345678901234567", kMaybe, "付款码"},
    {"123456789012345", kUnknown, ""},
    {"1234567890123456789012345", kUnknown, ""},
    // Spaces, line breaks and a byte-order mark around a code class it as without them.
    {" 134567890123456789\n", kPaying, "微信付款码"},
    {"\xEF\xBB\xBF"
     "134567890123456789",
     kPaying, "微信付款码"},
    {"\t2812345678901234\r\n", kPaying, "支付宝付款码"},
    {"13456789012345678 ", kMaybe, "付款码"},
    {"\xEF\xBB\xBF wxp://f2f0k3Yx0lYgR1Cq9nJ2uXz7aQw\n", kPay, "微信收款码"},
    {"  https://payapp.weixin.qq.com/qr/AbC\r\n", kPay, "微信收款码"},
    {"\nhttps://qr.alipay.com/fkx1 ", kOther, "支付宝收款码"},
    {"1345678901 23456789", kUnknown, ""},                   // a space inside is part of the text
    {"１３４５６７８９０１２３４５６７８９", kUnknown, ""},  // full-width digits are no payload
    // No URL is ever refused, whatever digits it carries.
    {"https://example.com/134567890123456789", kUnknown, ""},
    {"134567890123456789://x", kUnknown, ""},
    {"", kUnknown, ""},
    {" \n", kUnknown, ""},
    {"BEGIN:VCARD", kUnknown, ""},
};

TEST(QrCodeKindTest, ClassesEachTextByTheTable) {
  for (const KindCase& c : kKindCases) {
    SCOPED_TRACE(c.text);
    const QrCodeClass found = ClassifyQrCode(QString::fromUtf8(c.text));
    EXPECT_EQ(found.kind, c.kind);
    EXPECT_EQ(found.name.toStdString(), c.name);
  }
}

}  // namespace
}  // namespace plakora
