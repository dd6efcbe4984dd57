// SPDX-License-Identifier: MIT
#include "poster_names.h"

#include <QDir>

namespace plakora {
namespace {

const QString kExtension = QStringLiteral(".jpg");

// Names are limited to 255 bytes on Linux and 255 UTF-16 units on Windows; a name's UTF-8
// bytes are never fewer than its UTF-16 units, so the byte limit keeps both. The poster is
// written under a temporary name seven characters longer (".XXXXXX") before it is renamed.
constexpr qsizetype kMaxNameLength = 255;
constexpr qsizetype kTemporarySuffixLength = 7;

std::optional<QString> AmountCharacterProblem(const QString& amount) {
  // Refused everywhere alike, so a poster name made on one system is valid on the others.
  static const QString kRefused = QStringLiteral("\\/:*?\"<>|");
  for (const QChar c : amount) {
    if (kRefused.contains(c)) {
      return QStringLiteral("金额含有文件名不允许的字符 %1").arg(c);
    }
    if (c.unicode() < 0x20 || c.unicode() == 0x7F) {
      return QStringLiteral("金额含有控制字符");
    }
  }
  return std::nullopt;
}

}  // namespace

QString PosterFolderPath(const QString& desktopFolder) {
  return QDir(desktopFolder).filePath(QString::fromUtf8(kPosterFolderName));
}

QString PosterBaseName(const QString& deviceText, const QString& amount) {
  return deviceText + amount + QStringLiteral("元");
}

QString PosterFileName(const QString& deviceText, const QString& amount) {
  return PosterBaseName(deviceText, amount) + kExtension;
}

QString PosterFilePath(const QString& desktopFolder, const QString& deviceText,
                       const QString& amount) {
  return QDir(PosterFolderPath(desktopFolder)).filePath(PosterFileName(deviceText, amount));
}

std::optional<QString> PosterNameProblem(const QString& deviceText, const QString& amount) {
  if (auto problem = AmountCharacterProblem(amount)) return problem;
  const QString temporaryName =
      PosterBaseName(deviceText, amount) + kExtension + QString(kTemporarySuffixLength, u'X');
  if (temporaryName.toUtf8().size() > kMaxNameLength) {
    return QStringLiteral("文件名太长");
  }
  return std::nullopt;
}

}  // namespace plakora
