// SPDX-License-Identifier: MIT
#include "qr_code_kind.h"

#include <QUrl>
#include <array>

namespace plakora {
namespace {

// Codes told by how their text starts, written in lower case.
struct PrefixRule {
  const char* prefix;
  QrCodeKind kind;
  const char* name;
};

constexpr std::array kPrefixRules{
    PrefixRule{"wxp://", QrCodeKind::WeChatPay, "微信收款码"},
    PrefixRule{"weixin://wxpay/", QrCodeKind::WeChatPay, "微信收款码"},
};

// Web codes told by their host, compared whole, and how their path starts.
struct HostRule {
  const char* host;
  const char* pathPrefix;  // empty: any path, or none
  QrCodeKind kind;
  const char* name;
};

constexpr std::array kHostRules{
    HostRule{"payapp.weixin.qq.com", "", QrCodeKind::WeChatPay, "微信收款码"},
    HostRule{"qr.alipay.com", "", QrCodeKind::OtherCollection, "支付宝收款码"},
    HostRule{"qr.95516.com", "", QrCodeKind::OtherCollection, "云闪付收款码"},
    HostRule{"u.wechat.com", "", QrCodeKind::ContactCard, "加好友二维码"},
    HostRule{"weixin.qq.com", "/g/", QrCodeKind::ContactCard, "群二维码"},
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

bool IsPadding(QChar c) { return c.isSpace() || c == QChar(0xFEFF); }

// Spaces, line breaks and a byte-order mark around the text are how a code's maker wrote it,
// not what it is.
QString Trimmed(const QString& text) {
  qsizetype start = 0;
  qsizetype end = text.size();
  while (start < end && IsPadding(text[start])) ++start;
  while (end > start && IsPadding(text[end - 1])) --end;
  return text.sliced(start, end - start);
}

// The text with its scheme and host in lower case.
QString LowerSchemeAndHost(const QString& text) {
  const qsizetype schemeEnd = text.indexOf(QStringLiteral("://"));
  if (schemeEnd < 0) return text;
  qsizetype hostEnd = text.indexOf(u'/', schemeEnd + 3);
  if (hostEnd < 0) hostEnd = text.size();
  return text.left(hostEnd).toLower() + text.mid(hostEnd);
}

// A web address on a host of the table: https or http, no user part, any port.
const HostRule* HostRuleOf(const QString& text) {
  const QUrl url(text);
  if (!url.isValid() || !url.userInfo().isEmpty()) return nullptr;
  const QString scheme = url.scheme().toLower();
  if (scheme != QLatin1String("https") && scheme != QLatin1String("http")) return nullptr;
  const QString host = url.host().toLower();
  const QString path = url.path(QUrl::FullyEncoded);
  for (const HostRule& rule : kHostRules) {
    const QLatin1String prefix(rule.pathPrefix);
    // A null path, of a bare host, starts with nothing in Qt's eyes, not even "".
    if (host == QLatin1String(rule.host) && (prefix.isEmpty() || path.startsWith(prefix))) {
      return &rule;
    }
  }
  return nullptr;
}

bool AllDigits(const QString& text) {
  for (const QChar c : text) {
    if (c < u'0' || c > u'9') return false;
  }
  return !text.isEmpty();
}

}  // namespace

QrCodeClass ClassifyQrCode(const QString& code) {
  const QString text = Trimmed(code);
  const QString lowered = LowerSchemeAndHost(text);
  for (const PrefixRule& rule : kPrefixRules) {
    if (lowered.startsWith(QLatin1String(rule.prefix))) {
      return {rule.kind, QString::fromUtf8(rule.name)};
    }
  }
  if (const HostRule* rule = HostRuleOf(text)) return {rule->kind, QString::fromUtf8(rule->name)};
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
