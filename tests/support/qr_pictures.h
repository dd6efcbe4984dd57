// SPDX-License-Identifier: MIT
// Pictures with QR codes, made in memory.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>

namespace plakora::test {

enum class QrText {
  Utf8WithEci,     // UTF-8 announced in the code
  Utf8WithoutEci,  // UTF-8 bytes left for the reader to guess, as many generators do
};

// Draws the code with its modules filling `symbol` and a white quiet zone of four modules
// around it, at error correction level H. Returns the number of modules along a side.
int DrawQrCode(QImage& picture, const QString& text, const QRectF& symbol,
               QrText encoding = QrText::Utf8WithEci, QColor dark = Qt::black,
               QColor light = Qt::white);

// An opaque green picture such as payment apps export, without any code.
QImage GreenPicture(QSize size);

}  // namespace plakora::test
