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

}  // namespace plakora
