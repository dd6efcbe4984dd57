// SPDX-License-Identifier: MIT
// No ZXing header here: its error macros break zbar's C++ header.
#include "qr_engines.h"

#include <zbar.h>

#include <QFile>
#include <cmath>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/wechat_qrcode.hpp>
#include <vector>

namespace plakora::test {

QList<WeChatCode> WeChatFinds(const QString& path) {
  // Built on the first call and kept for all later ones, so the engine's setup is paid once per
  // process.
  static cv::wechat_qrcode::WeChatQRCode engine;
  const cv::Mat picture = cv::imread(QFile::encodeName(path).toStdString(), cv::IMREAD_COLOR);
  QList<WeChatCode> codes;
  // A missing or unreadable file gives an empty list rather than an error.
  if (picture.empty()) return codes;
  std::vector<cv::Mat> corners;
  const std::vector<std::string> texts = engine.detectAndDecode(picture, corners);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    double sides = 0;
    // A code without four corner rows keeps side 0.
    if (i < corners.size() && corners[i].rows == 4) {
      for (int c = 0; c < 4; ++c) {
        const int next = (c + 1) % 4;
        // Sums the four edge lengths, e.g. corners (0,0), (10,0), (10,10), (0,10) give 40, hence a
        // mean side of 10.
        sides += std::hypot(corners[i].at<float>(c, 0) - corners[i].at<float>(next, 0),
                            corners[i].at<float>(c, 1) - corners[i].at<float>(next, 1));
      }
    }
    codes.append({QString::fromStdString(texts[i]), sides / 4});
  }
  return codes;
}

QStringList WeChatReads(const QString& path) {
  QStringList texts;
  for (const WeChatCode& code : WeChatFinds(path)) texts.append(code.text);
  return texts;
}

QStringList ZbarReads(const QString& path) {
  const cv::Mat grey = cv::imread(QFile::encodeName(path).toStdString(), cv::IMREAD_GRAYSCALE);
  QStringList texts;
  // zbar takes one packed run of cols × rows bytes, so a matrix with padded rows is refused rather
  // than misread.
  if (grey.empty() || !grey.isContinuous()) return texts;
  zbar::ImageScanner scanner;
  // Turns every symbology off, then only QR back on.
  scanner.set_config(zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 0);
  scanner.set_config(zbar::ZBAR_QRCODE, zbar::ZBAR_CFG_ENABLE, 1);
  // Y800 is 8-bit grey; the image borrows grey's bytes, which outlive the scan.
  zbar::Image image(static_cast<unsigned>(grey.cols), static_cast<unsigned>(grey.rows), "Y800",
                    grey.data, static_cast<unsigned long>(grey.total()));
  scanner.scan(image);
  for (auto symbol = image.symbol_begin(); symbol != image.symbol_end(); ++symbol) {
    texts.append(QString::fromStdString(symbol->get_data()));
  }
  return texts;
}

QImage Blurred(const QImage& picture, int radius) {
  // RGB32 is four bytes a pixel, matching CV_8UC4; bits() detaches, so the caller's picture stays
  // untouched.
  QImage blurred = picture.convertToFormat(QImage::Format_RGB32);
  if (radius <= 0) return blurred;
  cv::Mat pixels(blurred.height(), blurred.width(), CV_8UC4, blurred.bits(),
                 static_cast<std::size_t>(blurred.bytesPerLine()));
  // Blurs in place over the QImage's own rows; radius 3 gives a 7 × 7 kernel, its sigma derived
  // from that size.
  cv::GaussianBlur(pixels, pixels, cv::Size(2 * radius + 1, 2 * radius + 1), 0);
  return blurred;
}

}  // namespace plakora::test
