// SPDX-License-Identifier: MIT
#include "code_composition.h"

#include <QPainter>
#include <QPolygonF>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "contrast_with_white.h"

namespace plakora {
namespace {

constexpr int kFinderModules = 7;
// Below this difference in grey between a finder's dark and light rings the picture's grid
// cannot be told: its modules give neither a colour nor an avatar.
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

QPolygonF CornersIn(const std::array<QPointF, 4>& fractions, QSize size) {
  QPolygonF corners;
  for (const QPointF& corner : fractions) {
    corners << QPointF(corner.x() * size.width(), corner.y() * size.height());
  }
  return corners;
}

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

// The look of a finder pattern's module (separator included), which every code has; none
// outside them.
std::optional<bool> FinderModuleIsDark(int column, int row, int modules) {
  for (const auto& [x0, y0] :
       {std::pair{0, 0}, {modules - kFinderModules, 0}, {0, modules - kFinderModules}}) {
    const int dx = column - x0, dy = row - y0;
    if (dx < -1 || dy < -1 || dx > kFinderModules || dy > kFinderModules) continue;
    if (dx < 0 || dy < 0 || dx == kFinderModules || dy == kFinderModules) return false;
    return std::max(std::abs(dx - 3), std::abs(dy - 3)) != 2;
  }
  return std::nullopt;
}

// The mean of the tenth of `colours` that lie lowest: the code's own ink, not the blur around.
Rgb Outermost(std::vector<std::pair<double, Rgb>> colours) {
  std::sort(colours.begin(), colours.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  const std::size_t count = std::max<std::size_t>(1, colours.size() / 10);
  Rgb sum;
  for (std::size_t i = 0; i < count; ++i) {
    sum.r += colours[i].second.r / double(count);
    sum.g += colours[i].second.g / double(count);
    sum.b += colours[i].second.b / double(count);
  }
  return sum;
}

Rgb Median(const std::vector<Rgb>& colours) {
  const auto middle = static_cast<std::ptrdiff_t>(colours.size() / 2);
  const auto channel = [&](double Rgb::*member) {
    std::vector<double> values;
    for (const Rgb& colour : colours) values.push_back(colour.*member);
    std::nth_element(values.begin(), values.begin() + middle, values.end());
    return values[static_cast<std::size_t>(middle)];
  };
  return {channel(&Rgb::r), channel(&Rgb::g), channel(&Rgb::b)};
}

QRgb ToRgb(const Rgb& colour) {
  const auto channel = [](double value) { return int(std::lround(std::clamp(value, 0.0, 255.0))); };
  return qRgb(channel(colour.r), channel(colour.g), channel(colour.b));
}

// What the picture shows of the code's grid: its ink, and which modules are no modules.
struct PictureGrid {
  QRgb ink = kNearBlack;
  std::vector<bool> noModule;  // row by row
};

std::optional<PictureGrid> SampleGrid(const QImage& rgb, const QPolygonF& corners, int n) {
  QTransform toPicture;
  if (!QTransform::quadToQuad(Square(n), corners, toPicture)) return std::nullopt;
  std::vector<ModuleSample> samples;
  samples.reserve(static_cast<std::size_t>(n * n));
  std::vector<Rgb> darks, lights;
  for (int row = 0; row < n; ++row) {
    for (int column = 0; column < n; ++column) {
      samples.push_back(SampleModule(rgb, toPicture, column, row));
      if (const std::optional<bool> dark = FinderModuleIsDark(column, row, n)) {
        (*dark ? darks : lights).push_back(samples.back().mean);
      }
    }
  }
  const Rgb dark = Median(darks), light = Median(lights);
  const double contrast = light.grey() - dark.grey();
  if (std::abs(contrast) < kLeastContrast) return std::nullopt;

  // Each module's place on the line from dark to light, and how far off that line it lies.
  const Rgb axis{light.r - dark.r, light.g - dark.g, light.b - dark.b};
  const double length = std::sqrt(axis.r * axis.r + axis.g * axis.g + axis.b * axis.b);
  // In a picture of under a few pixels to the module every module is grey inside and in
  // between; there only colour tells a picture.
  const double modulePixels = MeanSide({corners[0], corners[1], corners[2], corners[3]}) / n;
  const bool resolved = modulePixels >= kResolvedModulePixels;
  PictureGrid grid;
  grid.noModule.assign(static_cast<std::size_t>(n * n), false);
  std::vector<std::pair<double, Rgb>> inks;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const Rgb& mean = samples[i].mean;
    const Rgb d{mean.r - dark.r, mean.g - dark.g, mean.b - dark.b};
    const double along = (d.r * axis.r + d.g * axis.g + d.b * axis.b) / (length * length);
    const Rgb off{d.r - along * axis.r, d.g - along * axis.g, d.b - along * axis.b};
    const double offLine = std::sqrt(off.r * off.r + off.g * off.g + off.b * off.b) / length;
    const bool inFinder = FinderModuleIsDark(int(i) % n, int(i) / n, n).has_value();
    grid.noModule[i] =
        !inFinder &&
        (offLine > kOffLine || (resolved && (samples[i].spread > kSpread * std::abs(contrast) ||
                                             std::abs(along - 0.5) < kUndecided)));
    if (!grid.noModule[i] && along < 0.5) inks.emplace_back(along, mean);
  }
  grid.ink = inks.empty() ? ToRgb(dark) : ToRgb(Outermost(std::move(inks)));
  return grid;
}

// The largest patch of modules that are no modules whose middle lies in the middle third of
// the code, as the rectangle around it: an avatar or a logo, not glare or dirt elsewhere.
std::optional<QRect> CentredPatch(std::vector<bool> noModule, int n) {
  std::optional<QRect> best;
  int bestSize = 0;
  std::vector<std::pair<int, int>> patch;
  for (int start = 0; start < n * n; ++start) {
    if (!noModule[static_cast<std::size_t>(start)]) continue;
    patch.assign(1, {start % n, start / n});
    noModule[static_cast<std::size_t>(start)] = false;
    for (std::size_t next = 0; next < patch.size(); ++next) {
      const auto [x, y] = patch[next];
      for (const auto& [nx, ny] : {std::pair{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}}) {
        if (nx < 0 || ny < 0 || nx >= n || ny >= n) continue;
        const auto index = static_cast<std::size_t>(ny * n + nx);
        if (!noModule[index]) continue;
        noModule[index] = false;
        patch.emplace_back(nx, ny);
      }
    }
    const int size = int(patch.size());
    if (size < kLeastPatch || size <= bestSize) continue;
    QRect around(QPoint(patch.front().first, patch.front().second), QSize(1, 1));
    for (const auto& [x, y] : patch) around |= QRect(x, y, 1, 1);
    const QPointF middle = QRectF(around).center();
    const auto inMiddleThird = [n](double at) { return at >= n / 3.0 && at <= 2 * n / 3.0; };
    if (!inMiddleThird(middle.x()) || !inMiddleThird(middle.y())) continue;
    best = around;
    bestSize = size;
  }
  return best;
}

// `patch`, in modules of a code `from` modules wide, in modules of one `to` wide, widened to
// whole modules.
QRect InModulesOf(const QRect& patch, int from, int to) {
  const double ratio = double(to) / from;
  const int left = int(std::floor(patch.left() * ratio));
  const int top = int(std::floor(patch.top() * ratio));
  const int right = int(std::ceil((patch.right() + 1) * ratio)) - 1;
  const int bottom = int(std::ceil((patch.bottom() + 1) * ratio)) - 1;
  return QRect(QPoint(left, top), QPoint(right, bottom));
}

// What each row of the drawn code takes: the module its pixels' centres lie in.
int ModuleAt(double pixel, double start, double module, int modules) {
  const double at = (pixel + 0.5 - start) / module;
  return at < 0 || at >= modules ? -1 : std::min(int(at), modules - 1);
}

}  // namespace

CodeComposition ComposeCode(const FoundQrCode& code, QSize pictureSize, const QImage& picture,
                            const QRectF& panel) {
  if (panel.isEmpty()) return {std::nullopt, CompositionRefusal::NoPanel};
  ComposedCode composed;
  // The level the code was made with keeps what its maker wanted of it; an unknown one is
  // taken as M, which a printed code wants at the least.
  const QrErrorCorrection level = code.errorCorrection == QrErrorCorrection::Unknown
                                      ? QrErrorCorrection::M
                                      : code.errorCorrection;
  composed.matrix = EncodeQrCode(code.text, level);
  const int n = composed.matrix.modules;
  if (n == 0) return {std::nullopt, CompositionRefusal::NotEncodable};
  const double side = std::min(panel.width(), panel.height());
  const double module = side / (n + 2 * kQuietModules);
  const QRectF card(panel.center() - QPointF(side, side) / 2, QSizeF(side, side));
  const double margin = kQuietModules * module;
  composed.code = card.adjusted(margin, margin, -margin, -margin);
  composed.dark = kNearBlack;
  if (pictureSize.isEmpty()) return {std::move(composed), CompositionRefusal::None};
  for (std::size_t i = 0; i < composed.corners.size(); ++i) {
    composed.corners[i] = QPointF(code.corners[i].x() / pictureSize.width(),
                                  code.corners[i].y() / pictureSize.height());
  }
  // A mirrored code was read across its diagonal: its second and fourth corners trade places,
  // so that its avatar comes out the right way round.
  if (code.mirrored) std::swap(composed.corners[1], composed.corners[3]);
  if (picture.isNull() || code.modules <= 0) return {std::move(composed), CompositionRefusal::None};
  const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
  QPolygonF corners = CornersIn(composed.corners, rgb.size());
  if (const std::optional<PictureGrid> grid = SampleGrid(rgb, corners, code.modules)) {
    if (ContrastWithWhite(grid->ink) >= kLeastModuleContrast) composed.dark = grid->ink;
    if (const std::optional<QRect> patch = CentredPatch(grid->noModule, code.modules)) {
      composed.avatar = InModulesOf(*patch, code.modules, n);
    }
  }
  return {std::move(composed), CompositionRefusal::None};
}

ComposedCode WithoutAvatar(ComposedCode composed) {
  composed.avatar.reset();
  return composed;
}

bool DrawComposedCode(QImage& ground, const ComposedCode& composed, const QImage& picture,
                      double scale, bool modules) {
  const int n = composed.matrix.modules;
  if (ground.isNull() || n == 0) return false;
  if (ground.format() != QImage::Format_RGB32) {
    ground = ground.convertToFormat(QImage::Format_RGB32);
    if (ground.isNull()) return false;
  }
  const QRectF code(composed.code.topLeft() * scale, composed.code.size() * scale);
  const double module = code.width() / n;
  const QRect pixels = code.toAlignedRect() & ground.rect();
  const QRect avatar = composed.avatar.value_or(QRect());
  // The avatar's frame: half a module of white inside its edge, at least a pixel.
  const double frame = std::max(1.0, module / 2);
  const QRectF avatarArea(code.left() + avatar.left() * module, code.top() + avatar.top() * module,
                          avatar.width() * module, avatar.height() * module);
  const QRectF inside = avatarArea.adjusted(frame, frame, -frame, -frame);

  for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
    const int row = ModuleAt(y, code.top(), module, n);
    if (row < 0) continue;
    auto* line = reinterpret_cast<QRgb*>(ground.scanLine(y));
    for (int x = pixels.left(); x <= pixels.right(); ++x) {
      const int column = ModuleAt(x, code.left(), module, n);
      if (column < 0) continue;
      if (avatar.contains(column, row)) {
        line[x] = 0xffffffff;
      } else if (modules) {
        line[x] = composed.matrix.isDark(column, row) ? composed.dark : 0xffffffff;
      }
    }
  }
  if (avatar.isEmpty() || picture.isNull() || inside.isEmpty()) return true;
  QTransform toCode;
  if (!QTransform::quadToQuad(CornersIn(composed.corners, picture.size()),
                              Square(code.width()).translated(code.topLeft()), toCode)) {
    return true;
  }
  QPainter painter(&ground);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  // The pixels whose centres lie inside the frame.
  painter.setClipRect(
      QRect(QPoint(int(std::ceil(inside.left() - 0.5)), int(std::ceil(inside.top() - 0.5))),
            QPoint(int(std::floor(inside.right() - 0.5)), int(std::floor(inside.bottom() - 0.5)))));
  painter.setTransform(toCode);
  painter.drawImage(QPointF(0, 0), picture);
  return true;
}

QPainterPath ComposedCodeModules(const ComposedCode& composed) {
  const int n = composed.matrix.modules;
  const double module = composed.modulePixels();
  const QRect avatar = composed.avatar.value_or(QRect());
  QPainterPath path;
  for (int row = 0; row < n; ++row) {
    // Runs of dark modules along the row, as one rectangle each.
    for (int column = 0; column < n;) {
      if (!composed.matrix.isDark(column, row) || avatar.contains(column, row)) {
        ++column;
        continue;
      }
      const int start = column;
      while (column < n && composed.matrix.isDark(column, row) && !avatar.contains(column, row)) {
        ++column;
      }
      path.addRect(QRectF(composed.code.left() + start * module, composed.code.top() + row * module,
                          (column - start) * module, module));
    }
  }
  // One path filled at once: viewers leave no hairline between neighbouring modules.
  return path;
}

}  // namespace plakora
