// SPDX-License-Identifier: MIT
#include "qr_code_kind.h"

#include <array>

namespace plakora {
namespace {

// Codes told by how their text starts, written in lower case with https://.
struct PrefixRule {
  const char* prefix;
  QrCodeKind kind;
  const char* name;
};

constexpr std::array kPrefixRules{
    PrefixRule{"wxp://", QrCodeKind::WeChatPay, "微信收款码"},
    PrefixRule{"weixin://wxpay/", QrCodeKind::WeChatPay, "微信收款码"},
    PrefixRule{"https://payapp.weixin.qq.com/", QrCodeKind::WeChatPay, "微信收款码"},
    PrefixRule{"https://qr.alipay.com/", QrCodeKind::OtherCollection, "支付宝收款码"},
    PrefixRule{"https://qr.95516.com/", QrCodeKind::OtherCollection, "云闪付收款码"},
    PrefixRule{"https://u.wechat.com/", QrCodeKind::ContactCard, "加好友二维码"},
    PrefixRule{"https://weixin.qq.com/g/", QrCodeKind::ContactCard, "群二维码"},
};

// Paying codes are digits alone: so many of them, starting with a number in a range.
struct DigitRule {
  int shortest;
  int longest;
  int lowestLead;  // the first two digits, as a number
  int highestLead;
  QrCodeKind kind;
  const char* name;
};

constexpr std::array kDigitRules{
    DigitRule{18, 18, 10, 15, QrCodeKind::PayingCode, "微信付款码"},
    DigitRule{16, 24, 25, 30, QrCodeKind::PayingCode, "支付宝付款码"},
    // Other apps' paying codes (UnionPay's among them) look alike; too little is known of
    // them to refuse, enough to warn.
    DigitRule{16, 24, 0, 99, QrCodeKind::MaybePayingCode, "付款码"},
};

// The text with its scheme and host in lower case and http:// read as https://.
QString Normalised(const QString& text) {
  const qsizetype schemeEnd = text.indexOf(QStringLiteral("://"));
  if (schemeEnd < 0) return text;
  const qsizetype hostStart = schemeEnd + 3;
  qsizetype hostEnd = text.indexOf(u'/', hostStart);
  if (hostEnd < 0) hostEnd = text.size();
  QString normalised = text.left(hostEnd).toLower() + text.mid(hostEnd);
  if (normalised.startsWith(QStringLiteral("http://"))) normalised.insert(4, u's');
  return normalised;
}

bool AllDigits(const QString& text) {
  for (const QChar c : text) {
    if (c < u'0' || c > u'9') return false;
  }
  return !text.isEmpty();
}

}  // namespace

QrCodeClass ClassifyQrCode(const QString& text) {
  const QString normalised = Normalised(text);
  for (const PrefixRule& rule : kPrefixRules) {
    if (normalised.startsWith(QLatin1String(rule.prefix))) {
      return {rule.kind, QString::fromUtf8(rule.name)};
    }
  }
  if (AllDigits(text)) {
    const int lead = text.left(2).toInt();
    for (const DigitRule& rule : kDigitRules) {
      if (text.size() >= rule.shortest && text.size() <= rule.longest && lead >= rule.lowestLead &&
          lead <= rule.highestLead) {
        return {rule.kind, QString::fromUtf8(rule.name)};
      }
    }
  }
  return {};
}

}  // namespace plakora
