// SPDX-License-Identifier: MIT
#include "code_composition.h"

#include <QPainter>
#include <QPolygonF>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <optional>

namespace plakora {
namespace {

// Readers want a light margin of four modules around a code.
constexpr int kQuietModules = 4;
constexpr int kFinderModules = 7;
// Below this difference in grey between a finder's dark and light rings the grid cannot be told.
constexpr int kLeastContrast = 48;
// A module whose colour lies this far off the line from dark to light, or whose inside spreads
// this much of the way between them, is no module but a picture (relative to the code's
// contrast). Only patches of a few such modules count: a blurred module is sometimes one.
constexpr double kOffLine = 0.25;
constexpr double kSpread = 0.75;
constexpr double kUndecided = 0.2;  // a middle this near halfway is neither dark nor light
constexpr int kLeastPatch = 9;
constexpr double kResolvedModulePixels = 3;

QPolygonF Square(double side) {
  return QPolygonF({QPointF(0, 0), QPointF(side, 0), QPointF(side, side), QPointF(0, side)});
}

QPolygonF CornersIn(const ComposedCode& composed, QSize size) {
  QPolygonF corners;
  for (const QPointF& corner : composed.corners) {
    corners << QPointF(corner.x() * size.width(), corner.y() * size.height());
  }
  return corners;
}

double Distance(QPointF a, QPointF b) { return std::hypot(a.x() - b.x(), a.y() - b.y()); }

struct Rgb {
  double r = 0, g = 0, b = 0;
  double grey() const { return 0.299 * r + 0.587 * g + 0.114 * b; }
};

Rgb Bilinear(const QImage& rgb, QPointF at) {
  const double x = std::clamp(at.x() - 0.5, 0.0, rgb.width() - 1.0);
  const double y = std::clamp(at.y() - 0.5, 0.0, rgb.height() - 1.0);
  const int x0 = int(x), y0 = int(y);
  const int x1 = std::min(x0 + 1, rgb.width() - 1), y1 = std::min(y0 + 1, rgb.height() - 1);
  const double fx = x - x0, fy = y - y0;
  const auto* top = reinterpret_cast<const QRgb*>(rgb.constScanLine(y0));
  const auto* bottom = reinterpret_cast<const QRgb*>(rgb.constScanLine(y1));
  const auto mix = [&](int (*channel)(QRgb)) {
    return (channel(top[x0]) * (1 - fx) + channel(top[x1]) * fx) * (1 - fy) +
           (channel(bottom[x0]) * (1 - fx) + channel(bottom[x1]) * fx) * fy;
  };
  return {mix(qRed), mix(qGreen), mix(qBlue)};
}

struct ModuleSample {
  Rgb mean;
  double spread = 0;  // grey, brightest less darkest sample inside the module
};

// The module's middle, where neighbours' blur reaches least.
ModuleSample SampleModule(const QImage& rgb, const QTransform& toPicture, int column, int row) {
  constexpr double kOffsets[] = {-0.2, 0, 0.2};
  ModuleSample sample;
  double darkest = 255, brightest = 0;
  for (double dy : kOffsets) {
    for (double dx : kOffsets) {
      const Rgb colour = Bilinear(rgb, toPicture.map(QPointF(column + 0.5 + dx, row + 0.5 + dy)));
      sample.mean.r += colour.r / 9;
      sample.mean.g += colour.g / 9;
      sample.mean.b += colour.b / 9;
      darkest = std::min(darkest, colour.grey());
      brightest = std::max(brightest, colour.grey());
    }
  }
  sample.spread = brightest - darkest;
  return sample;
}

// Inside a finder pattern or its separator, which are always modules.
bool InFinder(int column, int row, int modules) {
  const int reach = kFinderModules + 1;
  const bool left = column < reach, top = row < reach;
  const bool right = column >= modules - reach, bottom = row >= modules - reach;
  return (left && top) || (right && top) || (left && bottom);
}

// The look every code has at this module: its finder patterns with their separators, and its
// timing patterns; none elsewhere.
std::optional<ModuleLook> FixedModule(int column, int row, int modules) {
  for (const auto& [x0, y0] :
       {std::pair{0, 0}, {modules - kFinderModules, 0}, {0, modules - kFinderModules}}) {
    const int dx = column - x0, dy = row - y0;
    if (dx < -1 || dy < -1 || dx > kFinderModules || dy > kFinderModules) continue;
    if (dx < 0 || dy < 0 || dx == kFinderModules || dy == kFinderModules) return ModuleLook::Light;
    const int ring = std::max(std::abs(dx - 3), std::abs(dy - 3));
    return ring == 2 ? ModuleLook::Light : ModuleLook::Dark;
  }
  const int timing = kFinderModules - 1;
  const bool between = std::min(column, row) == timing && std::max(column, row) > kFinderModules &&
                       std::max(column, row) < modules - kFinderModules - 1;
  if (between) return (column + row) % 2 == 0 ? ModuleLook::Dark : ModuleLook::Light;
  return std::nullopt;
}

// The mean of the tenth of `colours` that lie furthest out: the code's own ink and paper, not
// the blur between them.
QRgb Outermost(std::vector<std::pair<double, Rgb>> colours, bool lowest, QRgb otherwise) {
  if (colours.empty()) return otherwise;
  std::sort(colours.begin(), colours.end(), [lowest](const auto& a, const auto& b) {
    return lowest ? a.first < b.first : a.first > b.first;
  });
  const std::size_t count = std::max<std::size_t>(1, colours.size() / 10);
  Rgb sum;
  for (std::size_t i = 0; i < count; ++i) {
    sum.r += colours[i].second.r;
    sum.g += colours[i].second.g;
    sum.b += colours[i].second.b;
  }
  const auto channel = [count](double total) { return int(std::lround(total / double(count))); };
  return qRgb(channel(sum.r), channel(sum.g), channel(sum.b));
}

QRgb Median(std::vector<Rgb> colours) {
  const auto middle = static_cast<std::ptrdiff_t>(colours.size() / 2);
  const auto channel = [&](double Rgb::*member) {
    std::vector<double> values;
    for (const Rgb& colour : colours) values.push_back(colour.*member);
    std::nth_element(values.begin(), values.begin() + middle, values.end());
    return int(std::lround(values[static_cast<std::size_t>(middle)]));
  };
  return qRgb(channel(&Rgb::r), channel(&Rgb::g), channel(&Rgb::b));
}

// Patches of several modules that are no modules become the picture's, with every module of the
// rectangle around each patch, so that an avatar keeps its whole look.
void KeepPictureAreas(ComposedCode& composed, std::vector<bool> odd) {
  const int n = composed.modules;
  std::vector<std::pair<int, int>> patch;
  for (int start = 0; start < n * n; ++start) {
    if (!odd[static_cast<std::size_t>(start)]) continue;
    patch.clear();
    patch.emplace_back(start % n, start / n);
    odd[static_cast<std::size_t>(start)] = false;
    for (std::size_t next = 0; next < patch.size(); ++next) {
      const auto [x, y] = patch[next];
      for (const auto& [nx, ny] : {std::pair{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}}) {
        if (nx < 0 || ny < 0 || nx >= n || ny >= n) continue;
        const auto index = static_cast<std::size_t>(ny * n + nx);
        if (!odd[index]) continue;
        odd[index] = false;
        patch.emplace_back(nx, ny);
      }
    }
    if (patch.size() < kLeastPatch) continue;
    int left = n, top = n, right = -1, bottom = -1;
    for (const auto& [x, y] : patch) {
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
    for (int y = top; y <= bottom; ++y) {
      for (int x = left; x <= right; ++x) {
        if (!InFinder(x, y, n))
          composed.grid[static_cast<std::size_t>(y * n + x)] = ModuleLook::Picture;
      }
    }
  }
}

}  // namespace

QRectF ComposedCode::code() const {
  const double margin = card.width() * kQuietModules / (modules + 2 * kQuietModules);
  return card.adjusted(margin, margin, -margin, -margin);
}

std::optional<PicturePlacement> ComposePlacement(const FoundQrCode& code, QSize pictureSize,
                                                 const CodeClearance& clearance) {
  if (code.modules <= 0 || pictureSize.isEmpty()) return std::nullopt;
  QPolygonF corners(code.corners.begin(), code.corners.end());
  QTransform check;
  if (!QTransform::quadToQuad(Square(code.modules), corners, check)) return std::nullopt;
  double side = 0;
  for (int i = 0; i < 4; ++i) side += Distance(corners[i], corners[(i + 1) % 4]) / 4;
  if (side <= 0) return std::nullopt;

  ComposedCode composed;
  for (std::size_t i = 0; i < composed.corners.size(); ++i) {
    composed.corners[i] = QPointF(code.corners[i].x() / pictureSize.width(),
                                  code.corners[i].y() / pictureSize.height());
  }
  composed.modules = code.modules;
  const QRectF clear(clearance.clearArea);
  const double cardSide = std::min(clear.width(), clear.height());
  composed.card =
      QRectF(clear.center() - QPointF(cardSide, cardSide) / 2, QSizeF(cardSide, cardSide));
  composed.ground = kComposedGround;

  PicturePlacement placement;
  placement.stretched = false;
  const double codeScale = composed.code().width() / side;
  placement.picture = QRectF(QPointF(), QSizeF(pictureSize) * codeScale);
  placement.quietZone = composed.card;
  placement.composed = std::move(composed);
  return placement;
}

bool MeasureComposedCode(ComposedCode& composed, const QImage& picture) {
  const int n = composed.modules;
  if (picture.isNull() || n <= 0) return false;
  const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
  QTransform toPicture;
  if (!QTransform::quadToQuad(Square(n), CornersIn(composed, rgb.size()), toPicture)) return false;

  std::vector<ModuleSample> samples;
  samples.reserve(static_cast<std::size_t>(n * n));
  std::vector<Rgb> darks, lights;
  for (int row = 0; row < n; ++row) {
    for (int column = 0; column < n; ++column) {
      samples.push_back(SampleModule(rgb, toPicture, column, row));
      if (!InFinder(column, row, n)) continue;
      const std::optional<ModuleLook> fixed = FixedModule(column, row, n);
      (fixed == ModuleLook::Dark ? darks : lights).push_back(samples.back().mean);
    }
  }
  composed.dark = Median(darks);
  composed.light = Median(lights);
  const double contrast = qGray(composed.light) - qGray(composed.dark);
  if (std::abs(contrast) < kLeastContrast) return false;

  // Each module's place on the line from dark to light, and how far off that line it lies.
  const Rgb dark{double(qRed(composed.dark)), double(qGreen(composed.dark)),
                 double(qBlue(composed.dark))};
  const Rgb axis{qRed(composed.light) - dark.r, qGreen(composed.light) - dark.g,
                 qBlue(composed.light) - dark.b};
  const double length = std::sqrt(axis.r * axis.r + axis.g * axis.g + axis.b * axis.b);
  composed.grid.assign(static_cast<std::size_t>(n * n), ModuleLook::Light);
  std::vector<bool> odd(static_cast<std::size_t>(n * n), false);
  std::vector<std::pair<double, Rgb>> inks, papers;
  // In a picture of under a few pixels to the module every module is grey inside and in
  // between; there only colour tells a picture.
  const QPolygonF corners = CornersIn(composed, rgb.size());
  const double modulePixels =
      (Distance(corners[0], corners[1]) + Distance(corners[1], corners[2]) +
       Distance(corners[2], corners[3]) + Distance(corners[3], corners[0])) /
      4 / n;
  const bool resolved = modulePixels >= kResolvedModulePixels;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const Rgb d{samples[i].mean.r - dark.r, samples[i].mean.g - dark.g, samples[i].mean.b - dark.b};
    const double along = (d.r * axis.r + d.g * axis.g + d.b * axis.b) / (length * length);
    const Rgb off{d.r - along * axis.r, d.g - along * axis.g, d.b - along * axis.b};
    const double offLine = std::sqrt(off.r * off.r + off.g * off.g + off.b * off.b) / length;
    const int column = int(i) % n, row = int(i) / n;
    const std::optional<ModuleLook> fixed = FixedModule(column, row, n);
    composed.grid[i] = fixed ? *fixed : along < 0.5 ? ModuleLook::Dark : ModuleLook::Light;
    odd[i] =
        !InFinder(column, row, n) &&
        (offLine > kOffLine || (resolved && (samples[i].spread > kSpread * std::abs(contrast) ||
                                             std::abs(along - 0.5) < kUndecided)));
    if (!odd[i]) (along < 0.5 ? inks : papers).emplace_back(along, samples[i].mean);
  }
  // A soft picture's finder patterns are greyer than its code: the colours come from the
  // clearest modules of all.
  composed.dark = Outermost(std::move(inks), true, composed.dark);
  composed.light = Outermost(std::move(papers), false, composed.light);
  KeepPictureAreas(composed, std::move(odd));
  return true;
}

QImage DrawComposedCode(const QImage& picture, const ComposedCode& composed, QSize box,
                        double scale) {
  const int n = composed.modules;
  if (picture.isNull() || composed.grid.size() != static_cast<std::size_t>(n * n)) return {};
  QImage out((QSizeF(box) * scale).toSize(), QImage::Format_RGB32);
  if (out.isNull()) return {};
  out.fill(composed.ground);
  const QRectF card(composed.card.topLeft() * scale, composed.card.size() * scale);
  const QRect cardPixels(
      QPoint(int(std::lround(card.left())), int(std::lround(card.top()))),
      QPoint(int(std::lround(card.right())) - 1, int(std::lround(card.bottom())) - 1));
  {
    QPainter painter(&out);
    painter.fillRect(cardPixels, QColor(composed.light));
  }

  const QRectF code(composed.code().topLeft() * scale, composed.code().size() * scale);
  const QRect pixels = code.toAlignedRect() & out.rect();
  // The picture's own look where it is no module: the code rectified, smoothly resampled.
  QImage rectified;
  if (std::find(composed.grid.begin(), composed.grid.end(), ModuleLook::Picture) !=
      composed.grid.end()) {
    rectified = QImage(pixels.size(), QImage::Format_RGB32);
    if (rectified.isNull()) return {};
    rectified.fill(composed.light);
    QTransform toCode;
    if (!QTransform::quadToQuad(CornersIn(composed, picture.size()),
                                Square(code.width()).translated(code.topLeft() - pixels.topLeft()),
                                toCode)) {
      return {};
    }
    QPainter painter(&rectified);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setTransform(toCode);
    painter.drawImage(QPointF(0, 0), picture);
  }

  // Each pixel takes the module its centre lies in: flat modules, not one pixel in between.
  const double module = code.width() / n;
  for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
    const double down = (y + 0.5 - code.top()) / module;
    if (down < 0 || down >= n) continue;
    const int row = std::min(int(down), n - 1);
    auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = pixels.left(); x <= pixels.right(); ++x) {
      const double across = (x + 0.5 - code.left()) / module;
      if (across < 0 || across >= n) continue;
      switch (composed.look(std::min(int(across), n - 1), row)) {
        case ModuleLook::Dark:
          line[x] = composed.dark;
          break;
        case ModuleLook::Light:
          line[x] = composed.light;
          break;
        case ModuleLook::Picture:
          line[x] = reinterpret_cast<const QRgb*>(
              rectified.constScanLine(y - pixels.top()))[x - pixels.left()];
          break;
      }
    }
  }
  return out;
}

}  // namespace plakora
