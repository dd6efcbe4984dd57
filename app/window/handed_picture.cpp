// SPDX-License-Identifier: MIT
#include "handed_picture.h"

#include <QDir>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>
#include <algorithm>
#include <array>

#include "imaging/size_limits.h"
#include "main_window.h"

namespace plakora {
namespace {

// The formats screenshot tools, browsers and chat programs offer a picture in, best first; a
// Windows program's own clipboard formats come under Qt's name for them.
constexpr std::array kDataFormats = {
    "image/png",
    "image/jpeg",
    "image/bmp",
    "image/gif",
    "image/webp",
    "image/tiff",
    R"(application/x-qt-windows-mime;value="PNG")",
    R"(application/x-qt-windows-mime;value="JFIF")",
    R"(application/x-qt-windows-mime;value="GIF")",
};

// The first local file of the list that is no folder; empty when there is none.
QString FirstPictureFile(const QMimeData& mime) {
  for (const QUrl& url : mime.urls()) {
    const QString path = url.isLocalFile() ? url.toLocalFile() : QString();
    if (!path.isEmpty() && !QFileInfo(path).isDir()) return path;
  }
  return {};
}

// The format of the picture data `mime` holds, by name alone: the decoder looks at the bytes.
QString PictureDataFormat(const QMimeData& mime) {
  const QStringList formats = mime.formats();
  for (const char* format : kDataFormats) {
    if (formats.contains(QLatin1String(format))) return QString::fromLatin1(format);
  }
  // A drawing in text is no picture file.
  for (const QString& format : formats) {
    if (format.startsWith(QLatin1String("image/")) && format != QLatin1String("image/svg+xml")) {
      return format;
    }
  }
  return {};
}

// A line of text that only names a file: its link or its path.
bool NamesAFile(const QString& line, const QList<QUrl>& urls) {
  const QUrl asLink(line);
  if (asLink.isLocalFile()) return true;
  const QString path = QDir::fromNativeSeparators(line);
  return std::any_of(urls.cbegin(), urls.cend(), [&](const QUrl& url) {
    return url == asLink || (url.isLocalFile() && QDir::cleanPath(path) == url.toLocalFile());
  });
}

}  // namespace

bool HoldsTextOfItsOwn(const QMimeData& mime) {
  if (!mime.hasText()) return false;
  const QList<QUrl> urls = mime.urls();
  const QStringList lines = mime.text().split(u'\n');
  return std::any_of(lines.cbegin(), lines.cend(), [&urls](const QString& line) {
    const QString trimmed = line.trimmed();
    return !trimmed.isEmpty() && !NamesAFile(trimmed, urls);
  });
}

bool HoldsPicture(const QMimeData& mime) {
  return !FirstPictureFile(mime).isEmpty() || !PictureDataFormat(mime).isEmpty();
}

bool OpenHandedPicture(MainWindow& window, const QMimeData& mime, const QString& dataName) {
  if (const QString file = FirstPictureFile(mime); !file.isEmpty()) {
    const qsizetype others = mime.urls().size() - 1;
    window.openPictureFile(file, others == 0 ? QString()
                                             : QStringLiteral("已载入 %1，其余 %2 项已忽略")
                                                   .arg(QFileInfo(file).fileName())
                                                   .arg(others));
    return true;
  }
  const QString format = PictureDataFormat(mime);
  if (format.isEmpty()) return false;
  const QByteArray data = mime.data(format);
  if (data.size() > kMaxPictureFileBytes) {
    window.showLoadFailure(dataName, QString::fromUtf8(kPictureDataTooLarge));
  } else {
    window.loadPictureData(dataName, ByteBuffer(data.begin(), data.end()));
  }
  return true;
}

}  // namespace plakora
