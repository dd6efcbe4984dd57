// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

#include "control_description.h"
#include "poster/rules/picture_placement.h"

namespace plakora {

// One control of the poster as the window's table describes it, its colours resolved.
struct PosterControl {
  QString name;    // the table's name of the control
  QRect geometry;  // in the poster's coordinates, which are the window client area's
  QColor textColour;
  QColor background;
  Qt::Alignment alignment;
  FontName font = FontName::DefaultGui;
  QString text;
};

// The controls a poster is drawn from, read from the window's table: the one source of their
// places, fonts and colours for the window and every poster drawn without it.
struct PosterLayout {
  PosterControl header;
  PosterControl base;
  PosterControl deviceLabel;  // inside the header
  PosterControl amountLabel;  // inside the header
  PosterControl caption;      // inside the base picture
};

// The button face of the window's table: the colour Qt's palette gives it under the default
// theme, fixed, so that a themed desktop changes no poster, nor makes the window's posters
// differ from plakora-batch's.
inline constexpr QRgb kButtonFace = 0xFFEFEFEF;
QColor ButtonFaceColour();

QColor ResolveColour(const ColourSetting& setting);

// The layout, its colours resolved.
PosterLayout MakePosterLayout();

// Where the base picture's codes must lie: below the header and above the caption, in the
// columns the poster keeps.
CodeClearance PosterCodeClearance(const PosterLayout& layout);

}  // namespace plakora
