// SPDX-License-Identifier: MIT
#include "poster_layout.h"

#include "poster/layout/poster_geometry.h"
#include "runtime/qr/poster_qr_check.h"

namespace plakora {
namespace {

// Searches the window's table for the control. Every name asked for must be in the table, because
// a miss reaches Q_UNREACHABLE.
const ControlDescription& Row(ControlName name) {
  for (const ControlDescription& row : MainWindowDescription().controls) {
    if (row.control == name) return row;
  }
  Q_UNREACHABLE();
}

PosterControl Resolve(ControlName name) {
  const ControlDescription& row = Row(name);
  QRect geometry = row.geometry;
  // Children of the header and the base picture lie in their parent's coordinates.
  if (row.parent != ControlName::MainWindow) geometry.translate(Row(row.parent).geometry.topLeft());
  return {QString::fromUtf8(row.name),
          geometry,
          ResolveColour(row.textColour),
          ResolveColour(row.background),
          row.alignment,
          row.font,
          row.text != nullptr ? QString::fromUtf8(row.text) : QString()};
}

}  // namespace

QColor ButtonFaceColour() { return QColor::fromRgb(kButtonFace); }

QColor ResolveColour(const ColourSetting& setting) {
  // A setting without an RGB value means the button face, which is the fixed kButtonFace and not
  // the live palette.
  return setting.rgb ? QColor::fromRgb(*setting.rgb) : ButtonFaceColour();
}

PosterLayout MakePosterLayout() {
  return {Resolve(ControlName::HeaderBox), Resolve(ControlName::BaseBox),
          Resolve(ControlName::DeviceLabel), Resolve(ControlName::AmountLabel),
          Resolve(ControlName::CaptionLabel)};
}

CodeClearance PosterCodeClearance(const PosterLayout& layout) {
  // QRect::bottom() is top + height - 1, so this is the first row below the header. With the
  // header at y 0, height 80, and the caption at top 390, the clear area is (0, 80, 384, 310).
  const int top = layout.header.geometry.bottom() + 1;
  const QRect clearArea(0, top, kPosterWidth, layout.caption.geometry.top() - top);
  return {layout.base.geometry.size(), clearArea, kSmallestSafeModulePixels};
}

}  // namespace plakora
