// SPDX-License-Identifier: MIT
#include "poster_outcome.h"

namespace plakora {

QString QrCodeWarning(const QStringList& expectedCodes, PosterQrVerdict verdict) {
  // A poster without a code takes no payment.
  if (expectedCodes.isEmpty()) return QStringLiteral("图片中没有二维码");
  return PosterQrNote(verdict);
}

PosterOutcome OutcomeOf(const QString& name, const PosterResult& result,
                        const QStringList& expectedCodes) {
  PosterOutcome outcome;
  outcome.name = name;
  outcome.filePath = result.filePath;
  outcome.failure = result.error;
  if (result.ok()) {
    // The amount first: it is what the merchant just typed.
    QStringList warnings{result.amountWarning, QrCodeWarning(expectedCodes, result.qrVerdict)};
    warnings.removeAll(QString());
    outcome.warning = warnings.join(u'，');
  }
  return outcome;
}

QString StatusLineText(const PosterOutcome& outcome) {
  if (!outcome.written()) {
    return QStringLiteral("生成失败 -> %1，%2").arg(outcome.name, outcome.failure);
  }
  const QString done = QStringLiteral("生成完毕 -> ") + outcome.name;
  return outcome.warning.isEmpty() ? done : done + QStringLiteral("，") + outcome.warning;
}

}  // namespace plakora
