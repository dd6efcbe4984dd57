// SPDX-License-Identifier: MIT
// Other QR readers the tests hold our poster check against.
#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

namespace plakora::test {

// What WeChat's own engine (OpenCV's wechat_qrcode, without its optional models) reads in a
// picture file, as it reads a long-pressed picture.
QStringList WeChatReads(const QString& path);

// What WeChat's engine reads, each code with the mean length of its sides in pixels.
struct WeChatCode {
  QString text;
  double side = 0;
};
QList<WeChatCode> WeChatFinds(const QString& path);

// What zbar reads in a picture file.
QStringList ZbarReads(const QString& path);

// The picture blurred by a Gaussian of the given radius in pixels (2 × radius + 1 wide).
QImage Blurred(const QImage& picture, int radius);

}  // namespace plakora::test
