// SPDX-License-Identifier: MIT
#include "tests/support/qr_pictures.h"

#include <ZXing/BitMatrix.h>
#include <ZXing/CharacterSet.h>
#include <ZXing/MultiFormatWriter.h>

#include <QBuffer>
#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace plakora::test {

int DrawQrCode(QImage& picture, const QString& text, const QRectF& symbol, QrText encoding,
               QColor dark, QColor light) {
  ZXing::MultiFormatWriter writer(ZXing::BarcodeFormat::QRCode);
  // Margin 0 leaves only the modules in the matrix; the four-module quiet zone is painted
  // separately below.
  writer.setEccLevel(8).setMargin(0);
  const QByteArray utf8 = text.toUtf8();
  ZXing::BitMatrix modules;
  if (encoding == QrText::Utf8WithEci) {
    writer.setEncoding(ZXing::CharacterSet::UTF8);
    // Width and height 0 ask for the matrix at its own size, one cell per module, which the module
    // count below depends on.
    modules = writer.encode(utf8.toStdString(), 0, 0);
  } else {
    // One Latin-1 character per byte, which the writer stores unannounced.
    std::wstring bytes;
    // Each UTF-8 byte becomes one character from 0 to 255, going through uchar so bytes of 0x80
    // and up don't turn negative; the writer then keeps those bytes with no ECI.
    for (const char byte : utf8) bytes.push_back(static_cast<wchar_t>(static_cast<uchar>(byte)));
    modules = writer.encode(bytes, 0, 0);
  }

  const int count = modules.width();
  // Only the width sets the module size, so `symbol` is taken as square: a 500-pixel symbol of 25
  // modules gives 20 pixels a module.
  const qreal module = symbol.width() / count;
  QPainter painter(&picture);
  // Four modules of light on each side, 80 pixels at 20 a module, cover whatever lay there; light
  // modules are then skipped as already filled.
  painter.fillRect(symbol.adjusted(-4 * module, -4 * module, 4 * module, 4 * module), light);
  for (int y = 0; y < count; ++y) {
    for (int x = 0; x < count; ++x) {
      if (!modules.get(x, y)) continue;
      painter.fillRect(
          QRectF(symbol.left() + x * module, symbol.top() + y * module, module, module), dark);
    }
  }
  return count;
}

QImage GreenPicture(QSize size) {
  QImage picture(size, QImage::Format_RGB32);
  picture.fill(QColor(26, 173, 25));
  return picture;
}

namespace {

QImage Filled(QSize size, QColor colour) {
  QImage picture(size, QImage::Format_RGB32);
  picture.fill(colour);
  return picture;
}

// The code with a white quiet zone, drawn crisply at whole pixels per module.
QImage CodeCard(const QString& text, int modulePixels, QColor dark = Qt::black,
                QColor light = Qt::white) {
  QImage probe = Filled({1, 1}, light);
  // A throwaway 1 × 1 image only learns the module count, drawn with the same default encoding as
  // the card so both counts match.
  const int modules = DrawQrCode(probe, text, QRectF(0, 0, 1, 1));
  // Symbol plus four quiet-zone modules each side: 25 modules at 12 pixels give a 396-pixel card.
  const int side = (modules + 8) * modulePixels;
  QImage card = Filled({side, side}, light);
  DrawQrCode(
      card, text,
      QRectF(4 * modulePixels, 4 * modulePixels, modules * modulePixels, modules * modulePixels),
      QrText::Utf8WithEci, dark, light);
  return card;
}

}  // namespace

QImage RotatedCard(const QString& text, double degrees) {
  QImage picture = Filled({1600, 1200}, QColor(150, 146, 140));
  const QImage card = CodeCard(text, 12);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  // The card is drawn centred on the origin after moving it to the picture's middle, so it turns
  // about its own centre.
  painter.translate(800, 600);
  painter.rotate(degrees);
  painter.drawImage(QPointF(-card.width() / 2.0, -card.height() / 2.0), card);
  return picture;
}

QImage CodeInPerspective(const QString& text) {
  QImage picture = Filled({1400, 1200}, QColor(120, 84, 52));
  const QImage card = CodeCard(text, 12);
  const double s = card.width();
  QTransform tilt;
  // Maps the card's square onto a trapezoid whose left edge spans 910 pixels (150 to 1060) and
  // right edge 760 (225 to 985), a ratio near 1.2.
  QTransform::quadToQuad(
      QPolygonF({QPointF(0, 0), QPointF(s, 0), QPointF(s, s), QPointF(0, s)}),
      QPolygonF({QPointF(300, 150), QPointF(1000, 225), QPointF(1000, 985), QPointF(300, 1060)}),
      tilt);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.setTransform(tilt);
  painter.drawImage(QPointF(0, 0), card);
  return picture;
}

QImage SmallCrispCrop(const QString& text, int modulePixels) {
  return CodeCard(text, modulePixels);
}

QImage PaymentPageScreenshot(const QString& text, bool dark) {
  const QColor page = dark ? QColor(17, 17, 17) : QColor(237, 237, 237);
  const QColor ink = dark ? QColor(210, 210, 210) : QColor(40, 40, 40);
  QImage picture = Filled({1080, 2340}, page);
  QPainter painter(&picture);
  painter.fillRect(QRect(60, 380, 960, 1300), dark ? QColor(30, 30, 30) : Qt::white);
  // DrawQrCode opens its own QPainter on the image, so this one ends first and begins again after;
  // StandCard does the same.
  painter.end();
  DrawQrCode(picture, text, {240, 520, 600, 600});
  painter.begin(&picture);
  // The merchant's name and "scan to pay" as strokes of lettering right under the quiet zone.
  for (int stroke = 0; stroke < 12; ++stroke) {
    // Twelve 26-wide strokes 40 apart span x 300 to 766, starting 80 rows below the symbol's
    // bottom edge at 1120.
    painter.fillRect(QRect(300 + stroke * 40, 1200, 26, 44), ink);
    painter.fillRect(QRect(360 + stroke * 30, 1270, 20, 30), QColor(120, 120, 120));
  }
  // The app's own buttons, half cut at the foot.
  painter.fillRect(QRect(0, 2200, 1080, 140), dark ? QColor(44, 44, 44) : Qt::white);
  for (int stroke = 0; stroke < 8; ++stroke) {
    painter.fillRect(QRect(150 + stroke * 34, 2260, 24, 80), QColor(87, 107, 149));
    painter.fillRect(QRect(640 + stroke * 34, 2260, 24, 80), QColor(87, 107, 149));
  }
  return picture;
}

// White is passed as the dark colour and black as the light one, so the quiet zone is black too.
QImage InvertedCode(const QString& text) { return CodeCard(text, 20, Qt::white, Qt::black); }

namespace {

// A table's wood: bands of brown whose shade wanders along the grain.
QImage Wood(QSize size) {
  QImage wood(size, QImage::Format_RGB32);
  for (int y = 0; y < size.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(wood.scanLine(y));
    for (int x = 0; x < size.width(); ++x) {
      // The inner sine bends the bands along x; grain stays in 0 to 1, so shade is 0 to 60 and
      // colours run from (150, 100, 60) to (180, 120, 75).
      const double grain = std::sin(y * 0.05 + std::sin(x * 0.013) * 3) * 0.5 + 0.5;
      const int shade = int(60 * grain);
      line[x] = qRgb(150 + shade / 2, 100 + shade / 3, 60 + shade / 4);
    }
  }
  return wood;
}

// Strokes of lettering, as a line of text looks from afar.
void Letter(QPainter& painter, QRectF line, QColor ink) {
  const double stroke = line.height() * 0.6;
  // Strokes are 0.6 of the height wide and 1.6 strokes apart, drawn only while one ends inside the
  // line: a 420-wide, 60-tall line gets seven.
  for (double x = line.left(); x + stroke <= line.right(); x += stroke * 1.6) {
    painter.fillRect(QRectF(x, line.top(), stroke, line.height()), ink);
  }
}

// A table stand's card: a green band at its top, the code, and "scan to pay" under it.
QImage StandCard(const QString& text) {
  QImage card = Filled({700, 1000}, Qt::white);
  QPainter painter(&card);
  painter.fillRect(QRect(0, 0, 700, 160), QColor(34, 171, 57));
  Letter(painter, QRectF(140, 50, 420, 60), Qt::white);
  painter.end();
  // The code fills x 150 to 550 and y 220 to 620 of the 700 × 1000 card.
  DrawQrCode(card, text, {150, 220, 400, 400});
  painter.begin(&card);
  Letter(painter, QRectF(120, 720, 460, 70), QColor(40, 40, 40));
  Letter(painter, QRectF(190, 830, 320, 50), QColor(110, 110, 110));
  return card;
}

}  // namespace

QImage StandPhoto(const QString& text, double degrees) {
  QImage picture = Wood({1200, 1600});
  const QImage card = StandCard(text);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  // The card's middle goes to (600, 820); unturned, its top-left lands at (250, 320).
  painter.translate(600, 820);
  painter.rotate(degrees);
  painter.drawImage(QPointF(-card.width() / 2.0, -card.height() / 2.0), card);
  return picture;
}

QImage LetteredPicture(const QString& text, QSize size) {
  QImage picture = Filled(size, QColor(250, 250, 250));
  const double side = size.width() * 0.6;
  // The symbol is 0.6 of the width across, centred sideways, its top 12 percent of the height
  // down.
  const QRectF symbol((size.width() - side) / 2, size.height() * 0.12, side, side);
  DrawQrCode(picture, text, symbol);
  QPainter painter(&picture);
  for (double y = symbol.bottom() + side * 0.15; y + 40 < size.height(); y += 90) {
    Letter(painter, QRectF(size.width() * 0.15, y, size.width() * 0.7, 40), QColor(30, 30, 30));
  }
  return picture;
}

QImage GlaredCode(const QString& text) {
  QImage picture = StandPhoto(text, 0);
  // The code spans 400 pixels on the card; glare a little off its middle, three modules wide.
  QPainter painter(&picture);
  // A radius-40 disc fading from near-opaque white at its centre to fully transparent at its rim,
  // so the patch has no hard edge.
  QRadialGradient glare(QPointF(660, 560), 40);
  glare.setColorAt(0, QColor(250, 250, 250, 250));
  glare.setColorAt(0.7, QColor(235, 235, 235, 200));
  glare.setColorAt(1, QColor(235, 235, 235, 0));
  painter.setPen(Qt::NoPen);
  painter.setBrush(glare);
  painter.drawEllipse(QPointF(660, 560), 40, 40);
  return picture;
}

QImage CodeOnCylinder(const QString& text) {
  const QImage card = CodeCard(text, 14);
  QImage picture = Filled({1400, 1200}, QColor(70, 60, 55));
  // Seen from in front, a point at arc length s along the cup lies at R sin(s / R) across.
  const double radius = card.width() * 0.9;
  const double half = card.width() / 2.0;
  const int top = (picture.height() - card.height()) / 2;
  const double centre = picture.width() / 2.0;
  for (int x = int(centre - radius); x < int(centre + radius); ++x) {
    // across is sin(s / R) at the column's pixel centre; asin gives back the arc length s, and
    // adding half the card's width turns it into a card column.
    const double across = (x + 0.5 - centre) / radius;
    // asin needs a value inside -1 to 1, so columns at or past the cup's rim are skipped and keep
    // the background.
    if (std::abs(across) >= 1) continue;
    const double arc = std::asin(across) * radius;
    const int source = int(std::floor(arc + half));
    for (int y = 0; y < card.height(); ++y) {
      const QRgb ink =
          source >= 0 && source < card.width() ? card.pixel(source, y) : qRgb(245, 242, 236);
      picture.setPixel(x, top + y, ink);
    }
  }
  return picture;
}

QImage GreyOnGrey(const QString& text) {
  QImage picture = Filled({900, 900}, QColor(200, 200, 200));
  DrawQrCode(picture, text, {200, 200, 500, 500}, QrText::Utf8WithEci, QColor(120, 120, 120),
             QColor(200, 200, 200));
  return picture;
}

QImage MirroredCode(const QString& text) { return CodeCard(text, 14).mirrored(true, false); }

QImage CodeWithAvatar(const QString& text, bool centred) {
  QImage picture = Filled({700, 700}, Qt::white);
  const int modules = DrawQrCode(picture, text, {100, 100, 500, 500});
  const double module = 500.0 / modules;
  // Off the middle: between the left finder patterns, clear of the middle third.
  const double side = centred ? 7 : 5;
  // Off the middle, the square centres 9.5 modules from the symbol's left edge, halfway down: a
  // 5-module side spans modules 7 to 12 across.
  const QPointF middle = centred ? QPointF(350, 350) : QPointF(100 + 9.5 * module, 350);
  const QRectF avatar(middle - QPointF(side, side) / 2 * module, QSizeF(side, side) * module);
  QPainter painter(&picture);
  // A white frame half a module wide each side: at 20 pixels a module the centred avatar covers
  // 280 to 420, its frame 270 to 430.
  painter.fillRect(avatar.adjusted(-module / 2, -module / 2, module / 2, module / 2), Qt::white);
  QLinearGradient portrait(avatar.topLeft(), avatar.bottomRight());
  portrait.setColorAt(0, QColor(230, 120, 40));
  portrait.setColorAt(1, QColor(40, 90, 200));
  painter.fillRect(avatar, portrait);
  return picture;
}

QImage TwoCodes(const QString& left, const QString& right) {
  QImage picture = Filled({1600, 900}, QColor(245, 245, 240));
  DrawQrCode(picture, left, {150, 200, 500, 500});
  DrawQrCode(picture, right, {950, 200, 500, 500});
  return picture;
}

double Side(QPointF a, QPointF b) { return std::hypot(a.x() - b.x(), a.y() - b.y()); }

double Lean(QPointF a, QPointF b) {
  // atan2 of the absolute offsets gives 0 to 90 degrees; the smaller of it and 90 minus it is at
  // most 45: (0, 0) to (10, 1) leans about 5.7.
  const double degrees =
      std::atan2(std::abs(b.y() - a.y()), std::abs(b.x() - a.x())) * 180 / std::numbers::pi;
  return std::min(degrees, 90 - degrees);
}

double MidToneShare(const QImage& picture, const std::array<QPointF, 4>& corners) {
  const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
  const QPolygonF quad(corners.begin(), corners.end());
  std::vector<int> levels;
  const QRect bounds = quad.boundingRect().toAlignedRect() & grey.rect();
  for (int y = bounds.top(); y <= bounds.bottom(); ++y) {
    for (int x = bounds.left(); x <= bounds.right(); ++x) {
      if (quad.containsPoint(QPointF(x + 0.5, y + 0.5), Qt::OddEvenFill)) {
        levels.push_back(grey.constScanLine(y)[x]);
      }
    }
  }
  // A quad with no pixel centre inside it counts as all mid-tone.
  if (levels.empty()) return 1;
  const auto [darkest, lightest] = std::minmax_element(levels.begin(), levels.end());
  // Mid-tone is strictly between the marks: darkest 20 and lightest 220 give 70 and 170; a quad of
  // one grey puts both marks at that grey and gives 0.
  const double low = *darkest + (*lightest - *darkest) / 4.0;
  const double high = *darkest + (*lightest - *darkest) * 3 / 4.0;
  const auto mid = std::count_if(levels.begin(), levels.end(),
                                 [&](int level) { return level > low && level < high; });
  return double(mid) / double(levels.size());
}

double ContrastWithWhite(QRgb colour) {
  const auto linear = [](int channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  const double luminance = 0.2126 * linear(qRed(colour)) + 0.7152 * linear(qGreen(colour)) +
                           0.0722 * linear(qBlue(colour));
  // (1 + 0.05) / (L + 0.05): white gives 1, black 21.
  return 1.05 / (luminance + 0.05);
}

QImage PosterRoundTrip(const QImage& picture) {
  QImage box = picture.scaled(kPosterBox, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                   .convertToFormat(QImage::Format_RGB32);
  {
    QPainter painter(&box);
    // The inner block ends the painter before the box is cut and saved; the strip covers the top
    // kHeaderRows rows across the whole width.
    painter.fillRect(0, 0, kPosterBox.width(), kHeaderRows, QColor(7, 193, 96));
    painter.fillRect(kCaptionBox, Qt::white);
  }
  QByteArray jpeg;
  QBuffer buffer(&jpeg);
  buffer.open(QIODevice::WriteOnly);
  // Saved into an in-memory buffer as a quality-95 JPEG and decoded again, so the result carries
  // the codec's loss.
  box.copy(QRect(QPoint(0, 0), kPosterSize)).save(&buffer, "JPEG", 95);
  return QImage::fromData(jpeg);
}

}  // namespace plakora::test
