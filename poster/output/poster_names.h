// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <optional>

namespace plakora {

inline constexpr const char* kPosterFolderName = "微信收款码海报文件夹";

// The folder on the desktop that holds the posters.
QString PosterFolderPath(const QString& desktopFolder);

// "<device><amount>元": what the file is named after and the status line reports.
QString PosterBaseName(const QString& deviceText, const QString& amount);

// "<device><amount>元.jpg".
QString PosterFileName(const QString& deviceText, const QString& amount);

// "<device><amount>元.jpg" in the poster folder.
QString PosterFilePath(const QString& desktopFolder, const QString& deviceText,
                       const QString& amount);

// Why no poster file can be named after this device and amount: the amount holds a
// separator, a character some systems refuse in names or a control character, or the name
// is too long for the file systems of Linux or Windows. Nothing when it can.
std::optional<QString> PosterNameProblem(const QString& deviceText, const QString& amount);

}  // namespace plakora
