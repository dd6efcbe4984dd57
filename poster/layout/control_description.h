// SPDX-License-Identifier: MIT
#pragma once

#include <QRect>
#include <QRgb>
#include <QtGlobal>
#include <cstddef>
#include <optional>
#include <span>

#include "poster/layout/picture_mode.h"
#include "poster/layout/poster_geometry.h"

namespace plakora {

enum class ControlKind {
  Button,
  EditBox,
  Label,
  TransparentLabel,
  ComboBox,
  PictureBox,
  CommonDialog,
  GroupBox
};

// The window's controls; MainWindow stands for the window itself as a parent.
enum class ControlName {
  MainWindow,
  PreviewButton,
  StatusEdit,
  DeviceLabel,
  LoadPictureButton,
  LoadPictureDialog,
  AmountTitleLabel,
  AmountEdit,
  DeviceCombo,
  GenerateButton,
  CaptionLabel,
  AmountLabel,
  HeaderBox,
  BaseBox,
  EditGroup,
};

// Fonts by what they draw. Caption stays last: the count is taken from it.
enum class FontName { DefaultGui, LargeControlText, DeviceDigit, AmountFigure, Caption };
inline constexpr std::size_t kFontNameCount = static_cast<std::size_t>(FontName::Caption) + 1;

enum class BuiltinPicture { None, HeaderStrip, DeviceLabel, BasePoster };

// A colour from the table, or the system's button-face colour fetched when the control is made.
struct ColourSetting {
  std::optional<QRgb> rgb;  // nullopt: button face
  static constexpr ColourSetting ButtonFace() { return {}; }
  static constexpr ColourSetting Rgb(int r, int g, int b) { return {qRgb(r, g, b)}; }
};

struct ControlDescription {
  ControlName control;
  ControlKind kind;
  const char* name;  // the object name, UTF-8
  ControlName parent = ControlName::MainWindow;
  QRect geometry = {};  // in the parent's client coordinates; none for the dialog
  bool tabStop = false;
  const char* text = nullptr;  // caption or content, UTF-8
  FontName font = FontName::DefaultGui;
  ColourSetting textColour = ColourSetting::Rgb(0, 0, 0);
  ColourSetting background = ColourSetting::ButtonFace();
  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
  BuiltinPicture picture = BuiltinPicture::None;  // labels tile it, picture boxes as pictureMode
  PictureMode pictureMode = PictureMode::None;
  std::span<const char* const> items = {};  // list items of a combo box
};

struct WindowDescription {
  const char* caption;
  QSize clientSize;
  // With the frame that a capture paints around the client area.
  QSize outerSize() const { return clientSize + QSize(kFrameExtraWidth, kFrameExtraHeight); }
  ColourSetting background;
  // Top of the table first: this order is the z-order among siblings (first on top).
  std::span<const ControlDescription> controls;
};

const WindowDescription& MainWindowDescription();

}  // namespace plakora
