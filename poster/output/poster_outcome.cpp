// SPDX-License-Identifier: MIT
#include "poster_outcome.h"

namespace plakora {

QString QrCodeWarning(const PictureCodes& codes, PosterQrVerdict verdict) {
  // The note is written to follow the name in the status line: "，二维码太小".
  const QString note = PosterQrNote(verdict);
  if (codes.warning.isEmpty()) return note.mid(note.startsWith(u'，') ? 1 : 0);
  return codes.warning + note;
}

PosterOutcome OutcomeOf(const QString& name, const PosterResult& result,
                        const PictureCodes& codes) {
  PosterOutcome outcome;
  outcome.name = name;
  outcome.filePath = result.filePath;
  outcome.failure = result.error;
  if (result.ok()) outcome.warning = QrCodeWarning(codes, result.qrVerdict);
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
