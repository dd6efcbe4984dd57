// SPDX-License-Identifier: MIT
#include "picture_placement.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

namespace plakora {
namespace {

// WeChat's engine misses codes squashed more than about 1.6 times as much one way as the other,
// as a stretched phone screenshot (9 : 19.5) squashes them.
constexpr double kMostStretchDistortion = 1.5;
// The smallest code there is: where a code's modules are unknown, its margin is taken as if
// it had this few, which gives the widest margin.
constexpr double kFewestModules = 21;

double ModuleOf(const FoundQrCode& code) {
  if (code.modulePixels > 0) return code.modulePixels;
  return std::max(code.bounds.width(), code.bounds.height()) / kFewestModules;
}

bool StaysClearStretched(const FoundQrCode& code, double sx, double sy,
                         const CodeClearance& clearance) {
  const QRectF stretched(code.bounds.left() * sx, code.bounds.top() * sy, code.bounds.width() * sx,
                         code.bounds.height() * sy);
  const QRectF clear(clearance.clearArea);
  const bool inside = stretched.left() >= clear.left() && stretched.top() >= clear.top() &&
                      stretched.right() <= clear.right() && stretched.bottom() <= clear.bottom();
  // An unknown module size cannot be judged; the scan check of the written poster still does.
  const bool largeEnough = code.modulePixels <= 0 ||
                           code.modulePixels * std::min(sx, sy) >= clearance.smallestModulePixels;
  return inside && largeEnough;
}

QRgb MedianColour(std::vector<QRgb>& pixels) {
  if (pixels.empty()) return 0xffffffff;
  const auto middle = pixels.size() / 2;
  // Each channel's own median: red, green and blue at their shifts in a QRgb.
  const auto channel = [&](int shift) {
    std::vector<int> values;
    values.reserve(pixels.size());
    for (QRgb pixel : pixels) values.push_back(int((pixel >> shift) & 0xff));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(middle),
                     values.end());
    return values[middle];
  };
  return qRgb(channel(16), channel(8), channel(0));
}

// At most about this many pixels are looked at per colour: enough for a median.
constexpr int kSampledPixels = 1 << 16;

std::vector<QRgb> Sample(const QImage& image, QRect area) {
  area &= image.rect();
  std::vector<QRgb> pixels;
  if (area.isEmpty()) return pixels;
  const double step =
      std::max(1.0, std::sqrt(double(area.width()) * area.height() / kSampledPixels));
  for (double y = area.top(); y <= area.bottom(); y += step) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(int(y)));
    for (double x = area.left(); x <= area.right(); x += step) pixels.push_back(row[int(x)]);
  }
  return pixels;
}

// The light half of the code's pixels: its light modules and margin.
QRgb LightColour(std::vector<QRgb> pixels) {
  if (pixels.empty()) return 0xffffffff;
  int darkest = 255, lightest = 0;
  for (QRgb pixel : pixels) {
    darkest = std::min(darkest, qGray(pixel));
    lightest = std::max(lightest, qGray(pixel));
  }
  const int middle = (darkest + lightest) / 2;
  std::erase_if(pixels, [&](QRgb pixel) { return qGray(pixel) <= middle; });
  return MedianColour(pixels);
}

}  // namespace

PicturePlacement PlacePicture(const PictureQrCodes& codes, const CodeClearance& clearance) {
  PicturePlacement placement;
  const QSizeF size = codes.pictureSize;
  if (codes.codes.empty() || size.isEmpty()) return placement;
  const double sx = clearance.box.width() / size.width();
  const double sy = clearance.box.height() / size.height();
  const bool fairlyEven = std::max(sx, sy) / std::min(sx, sy) <= kMostStretchDistortion;
  if (fairlyEven &&
      std::all_of(codes.codes.begin(), codes.codes.end(), [&](const FoundQrCode& code) {
        return StaysClearStretched(code, sx, sy, clearance);
      })) {
    return placement;
  }

  QRectF zone;
  for (const FoundQrCode& code : codes.codes) {
    const double margin = kQuietModules * ModuleOf(code);
    zone |= code.bounds.adjusted(-margin, -margin, margin, margin);
  }
  const QRectF clear(clearance.clearArea);
  const double scale = std::min(clear.width() / zone.width(), clear.height() / zone.height());
  const QPointF offset = clear.center() - zone.center() * scale;
  placement.stretched = false;
  placement.picture = QRectF(offset, size * scale);
  placement.quietZone = QRectF(offset + zone.topLeft() * scale, zone.size() * scale);
  return placement;
}

void MeasureSurround(PicturePlacement& placement, const QImage& picture,
                     const PictureQrCodes& codes) {
  if (placement.stretched || picture.isNull() || codes.pictureSize.isEmpty()) return;
  const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
  const double rx = double(rgb.width()) / codes.pictureSize.width();
  const double ry = double(rgb.height()) / codes.pictureSize.height();
  std::vector<QRgb> light;
  for (const FoundQrCode& code : codes.codes) {
    const QRectF bounds(code.bounds.left() * rx, code.bounds.top() * ry, code.bounds.width() * rx,
                        code.bounds.height() * ry);
    const std::vector<QRgb> pixels = Sample(rgb, bounds.toAlignedRect());
    light.insert(light.end(), pixels.begin(), pixels.end());
  }
  placement.quietColour = LightColour(std::move(light));

  constexpr int kEdge = 4;
  const int w = rgb.width(), h = rgb.height();
  auto left = Sample(rgb, QRect(0, 0, kEdge, h));
  auto top = Sample(rgb, QRect(0, 0, w, kEdge));
  auto right = Sample(rgb, QRect(w - kEdge, 0, kEdge, h));
  auto bottom = Sample(rgb, QRect(0, h - kEdge, w, kEdge));
  placement.leftColour = MedianColour(left);
  placement.topColour = MedianColour(top);
  placement.rightColour = MedianColour(right);
  placement.bottomColour = MedianColour(bottom);
}

QImage DrawPlacedPicture(const QImage& picture, const PicturePlacement& placement, QSize box,
                         double scale) {
  const QSize outSize = (QSizeF(box) * scale).toSize();
  QImage out(outSize, QImage::Format_RGB32);
  if (out.isNull() || picture.isNull()) return {};
  const QRectF drawn(placement.picture.topLeft() * scale, placement.picture.size() * scale);
  const QRectF quiet(placement.quietZone.topLeft() * scale, placement.quietZone.size() * scale);
  const int pictureLeft = int(std::lround(drawn.left()));
  const int pictureTop = int(std::lround(drawn.top()));
  const int pictureRight = int(std::lround(drawn.right()));
  const int pictureBottom = int(std::lround(drawn.bottom()));

  QPainter painter(&out);
  // The bands above and below run the full width; the sides fill what lies between them.
  painter.fillRect(QRect(0, 0, outSize.width(), pictureTop), QColor(placement.topColour));
  painter.fillRect(QRect(0, pictureBottom, outSize.width(), outSize.height() - pictureBottom),
                   QColor(placement.bottomColour));
  painter.fillRect(QRect(0, pictureTop, pictureLeft, pictureBottom - pictureTop),
                   QColor(placement.leftColour));
  painter.fillRect(
      QRect(pictureRight, pictureTop, outSize.width() - pictureRight, pictureBottom - pictureTop),
      QColor(placement.rightColour));
  painter.fillRect(quiet.toAlignedRect(), QColor(placement.quietColour));

  // Only the part of the picture the box shows is scaled: a small code in a large photo is
  // enlarged, and the whole photo at that size would not fit in memory.
  const double perPixel = drawn.width() / picture.width();
  const QRectF shown = drawn & QRectF(QPointF(), QSizeF(outSize));
  const QRect source =
      QRectF((shown.topLeft() - drawn.topLeft()) / perPixel, shown.size() / perPixel)
          .toAlignedRect() &
      picture.rect();
  if (source.isEmpty()) return out;
  const QPoint targetTopLeft(int(std::lround(drawn.left() + source.left() * perPixel)),
                             int(std::lround(drawn.top() + source.top() * perPixel)));
  const QPoint targetEnd(int(std::lround(drawn.left() + (source.right() + 1) * perPixel)),
                         int(std::lround(drawn.top() + (source.bottom() + 1) * perPixel)));
  const QSize targetSize(targetEnd.x() - targetTopLeft.x(), targetEnd.y() - targetTopLeft.y());
  if (targetSize.isEmpty()) return out;
  const QImage scaled =
      picture.copy(source).scaled(targetSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  if (scaled.isNull()) return {};
  painter.drawImage(targetTopLeft, scaled);
  return out;
}

}  // namespace plakora
