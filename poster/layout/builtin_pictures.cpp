// SPDX-License-Identifier: MIT
#include "builtin_pictures.h"

#include <QFile>

namespace plakora {
namespace {

// Only the header strip and the device label have separate print files. The base poster uses one
// file for both, and None gives null.
const char* ResourcePath(BuiltinPicture picture, bool forPrint) {
  switch (picture) {
    case BuiltinPicture::HeaderStrip:
      return forPrint ? ":/header_strip_4x.png" : ":/header_strip.png";
    case BuiltinPicture::DeviceLabel:
      return forPrint ? ":/device_label_4x.png" : ":/device_label.png";
    case BuiltinPicture::BasePoster:
      return ":/base_poster.jpg";
    case BuiltinPicture::None:
      break;
  }
  return nullptr;
}

}  // namespace

// A missing path and a resource that will not open both give an empty buffer. Otherwise the whole
// file is read and copied into the buffer.
ByteBuffer BuiltinPictureBytes(BuiltinPicture picture, bool forPrint) {
  const char* path = ResourcePath(picture, forPrint);
  if (path == nullptr) return {};
  QFile file(QString::fromLatin1(path));
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray data = file.readAll();
  return ByteBuffer(data.begin(), data.end());
}

}  // namespace plakora
