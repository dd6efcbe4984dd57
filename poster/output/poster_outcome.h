// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

#include "generate_poster.h"
#include "runtime/qr/picture_codes.h"

namespace plakora {

// What one poster came to, as the status line and plakora-batch tell it.
struct PosterOutcome {
  QString name;       // "<device><amount>元"
  QString filePath;   // where it was, or would have been, written
  QString failure;    // empty when the poster was written; a short reason otherwise
  QString warning;    // about a written poster: what would keep it from taking payment
  QImage image = {};  // the poster as written, decoded from its file's bytes, when asked for
  bool written() const { return failure.isEmpty(); }
};

// The outcome of the poster named `name` that `result` tells of, drawn on a picture whose
// codes are `codes`.
PosterOutcome OutcomeOf(const QString& name, const PosterResult& result, const PictureCodes& codes);

// The warning a written poster carries: what its picture's codes are (none, or none that
// WeChat can pay), then whether the poster's codes are too small or do not read.
QString QrCodeWarning(const PictureCodes& codes, PosterQrVerdict verdict);

// "生成完毕 -> <name>[，<warning>]", "已复制 -> <name>[，<warning>]" for a poster that was also
// copied with its picture, "已复制文件 -> …" for one whose file alone was copied (its picture
// did not decode), or "生成失败 -> <name>，<reason>".
QString StatusLineText(const PosterOutcome& outcome, bool copied = false);

}  // namespace plakora
