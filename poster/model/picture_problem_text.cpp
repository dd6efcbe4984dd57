// SPDX-License-Identifier: MIT
#include "picture_problem_text.h"

namespace plakora {

// Each problem gets its own status-line text. NotAPicture, Cancelled, None and any value outside
// the switch fall through to the one generic text after it.
QString PictureProblemText(PictureProblem problem, const char* formatName) {
  switch (problem) {
    case PictureProblem::TooLarge:
      // The limit is shown in units of ten thousand pixels, and the integer division drops the
      // rest: a limit of 12,345,678 would show as 1234.
      return QStringLiteral("图片太大（最多 %1 万像素）").arg(kMaxDecodedPixels / 10'000);
    case PictureProblem::Damaged:
      return QStringLiteral("图片已损坏");
    case PictureProblem::UnsupportedFormat:
      return QStringLiteral("不支持的图片格式 %1").arg(QString::fromLatin1(formatName));
    case PictureProblem::NotAPicture:
    case PictureProblem::Cancelled:
    case PictureProblem::None:
      break;
  }
  return QStringLiteral("无法识别为图片");
}

}  // namespace plakora
