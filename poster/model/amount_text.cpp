// SPDX-License-Identifier: MIT
#include "amount_text.h"

namespace plakora {
namespace {

constexpr char16_t kFullWidthFirst = u'！';  // U+FF01, the full-width form of '!'
constexpr char16_t kFullWidthLast = u'～';   // U+FF5E, of '~'
constexpr char16_t kFullWidthOffset = kFullWidthFirst - u'!';
constexpr char16_t kIdeographicFullStop = u'。';

QString AsciiFromFullWidth(QString text) {
  for (QChar& c : text) {
    const char16_t unit = c.unicode();
    if (unit >= kFullWidthFirst && unit <= kFullWidthLast) {
      c = QChar(static_cast<char16_t>(unit - kFullWidthOffset));
    } else if (unit == kIdeographicFullStop) {
      c = u'.';
    }
  }
  return text;
}

}  // namespace

QString CleanAmount(const QString& typed) {
  QString amount = AsciiFromFullWidth(typed).trimmed();
  if (amount.startsWith(u'¥') || amount.startsWith(u'￥')) amount = amount.mid(1).trimmed();
  if (amount.endsWith(u'元')) amount = amount.chopped(1).trimmed();
  return amount;
}

QString AmountWarning(const QString& amount) {
  // Digits with an optional sign, one decimal point and thousands separators: how a price is
  // written. Anything else ("1e3", "半价") is text and warns of nothing.
  const bool negative = amount.startsWith(u'-');
  const QStringView magnitude =
      negative || amount.startsWith(u'+') ? QStringView(amount).mid(1) : QStringView(amount);
  bool digits = false;
  bool nonZero = false;
  qsizetype points = 0;
  for (const QChar c : magnitude) {
    if (c >= u'0' && c <= u'9') {
      digits = true;
      nonZero = nonZero || c != u'0';
    } else if (c == u'.') {
      ++points;
    } else if (c != u',') {
      return {};
    }
  }
  if (!digits || points > 1) return {};
  if (!nonZero) return QStringLiteral("金额为零");
  return negative ? QStringLiteral("金额为负数") : QString();
}

}  // namespace plakora
