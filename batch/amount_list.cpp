// SPDX-License-Identifier: MIT
#include "amount_list.h"

#include <QList>
#include <algorithm>

#include "poster/model/amount_text.h"

namespace plakora::batch {
namespace {

// "000" or "050": no one writes an amount so; it is what a thousands separator leaves.
bool LooksLikeDigitGroup(const QString& typed) {
  const QString amount = CleanAmount(typed);
  return amount.size() >= 2 && amount[0] == u'0' && amount[1].isDigit();
}

// What parts amounts in --amounts: the ASCII comma, and the full-width comma and the
// enumeration comma that a Chinese input method types.
bool IsAmountSeparator(QChar c) { return c == u',' || c == u'，' || c == u'、'; }

// A piece of --amounts and where it lies in the value.
struct AmountPiece {
  QString text;
  qsizetype start;
};

QList<AmountPiece> AmountPieces(const QString& value) {
  QList<AmountPiece> pieces;
  qsizetype start = 0;
  for (qsizetype i = 0; i <= value.size(); ++i) {
    if (i == value.size() || IsAmountSeparator(value[i])) {
      pieces.append({value.mid(start, i - start), start});
      start = i + 1;
    }
  }
  return pieces;
}

}  // namespace

std::variant<QStringList, QString> AmountList(const QString& value) {
  const QList<AmountPiece> pieces = AmountPieces(value);
  QStringList amounts;
  for (qsizetype i = 0; i < pieces.size(); ++i) {
    const QString& amount = pieces[i].text;
    if (amount.trimmed().isEmpty()) {
      return QStringLiteral("第 %1 个金额是空的（空金额请用 --amount \"\"）").arg(i + 1);
    }
    if (LooksLikeDigitGroup(amount)) {
      // The whole number, as typed: the piece before and the groups that follow it.
      qsizetype last = i;
      while (last + 1 < pieces.size() && LooksLikeDigitGroup(pieces[last + 1].text)) ++last;
      const AmountPiece& first = pieces[std::max<qsizetype>(i - 1, 0)];
      const qsizetype end = pieces[last].start + pieces[last].text.size();
      const QString number = value.mid(first.start, end - first.start).trimmed();
      QString digits;
      for (qsizetype j = std::max<qsizetype>(i - 1, 0); j <= last; ++j) {
        digits += pieces[j].text.trimmed();
      }
      return QStringLiteral(
                 "第 %1 个金额“%2”以 0 开头，逗号像是千位分隔符："
                 "“%3”是一个金额时请用 --amount \"%3\"，或在 --amounts 中写作 %4")
          .arg(i + 1)
          .arg(amount, number, digits);
    }
    amounts.append(amount);
  }
  return amounts;
}

}  // namespace plakora::batch
