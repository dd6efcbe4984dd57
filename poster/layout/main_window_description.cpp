// SPDX-License-Identifier: MIT
#include "control_description.h"
#include "default_amount.h"
#include "device_texts.h"
#include "poster/layout/poster_geometry.h"

namespace plakora {
namespace {

constexpr ColourSetting kFace = ColourSetting::ButtonFace();
constexpr ColourSetting kWhite = ColourSetting::Rgb(255, 255, 255);
constexpr ColourSetting kRed = ColourSetting::Rgb(255, 0, 0);
constexpr ColourSetting kBlue = ColourSetting::Rgb(0, 0, 255);

constexpr Qt::Alignment kCentred = Qt::AlignHCenter | Qt::AlignVCenter;

// Order matters: it is the z-order (first on top) and decides the tab cycle. Fields left out
// take the defaults of ControlDescription: black text on the button face, left-aligned, the
// GUI font, no tab stop, a child of the window.
// clang-format off
constexpr ControlDescription kControls[] = {
    {.control = ControlName::PreviewButton, .kind = ControlKind::Button,
     .name = "按钮_打开文件夹",
     .geometry = {154, 598, 111, 35}, .tabStop = true,
     .text = "预览", .font = FontName::LargeControlText, .alignment = kCentred},
    {.control = ControlName::StatusEdit, .kind = ControlKind::EditBox,
     .name = "编辑框_生成信息",
     .geometry = {8, 600, 144, 32}, .tabStop = true,
     // Empty until something happened: a success shown at start was read as a poster made.
     .background = kWhite},
    // A plain opaque label, whatever its name says.
    {.control = ControlName::DeviceLabel, .kind = ControlKind::Label,
     .name = "透明标签_设备号", .parent = ControlName::HeaderBox,
     .geometry = {24, 9, 48, 52},
     .text = "1", .font = FontName::DeviceDigit, .textColour = kRed, .alignment = kCentred,
     .picture = BuiltinPicture::DeviceLabel},
    {.control = ControlName::LoadPictureButton, .kind = ControlKind::Button,
     .name = "按钮_载入图片",
     .geometry = {280, 552, 72, 31}, .tabStop = true,
     .text = "载入图片", .alignment = kCentred},
    {.control = ControlName::LoadPictureDialog, .kind = ControlKind::CommonDialog,
     .name = "通用对话框_载入图片", .parent = ControlName::BaseBox},
    {.control = ControlName::AmountTitleLabel, .kind = ControlKind::Label,
     .name = "标签1",
     .geometry = {139, 552, 35, 32},
     .text = "金额:"},
    {.control = ControlName::AmountEdit, .kind = ControlKind::EditBox,
     .name = "编辑框_修改金额",
     .geometry = {175, 552, 48, 32}, .tabStop = true,
     .text = kDefaultAmount, .font = FontName::LargeControlText, .textColour = kBlue, .background = kWhite,
     .alignment = kCentred},
    {.control = ControlName::DeviceCombo, .kind = ControlKind::ComboBox,
     .name = "组合框_修改设备号",
     .geometry = {35, 557, 72, 20}, .tabStop = true,
     .background = kWhite, .items = kDeviceTexts},
    {.control = ControlName::GenerateButton, .kind = ControlKind::Button,
     .name = "按钮_生成图片",
     .geometry = {268, 598, 111, 35}, .tabStop = true,
     .text = "生成图片", .font = FontName::LargeControlText, .alignment = kCentred},
    {.control = ControlName::CaptionLabel, .kind = ControlKind::TransparentLabel,
     .name = "透明标签1", .parent = ControlName::BaseBox,
     .geometry = {61, 390, 264, 32},
     .text = "长按识别二维码", .font = FontName::Caption, .textColour = kWhite,
     .alignment = kCentred},
    {.control = ControlName::AmountLabel, .kind = ControlKind::TransparentLabel,
     .name = "透明标签_金额", .parent = ControlName::HeaderBox,
     .geometry = {178, 20, 40, 40},
     .text = kDefaultAmount, .font = FontName::AmountFigure, .alignment = kCentred},
    {.control = ControlName::HeaderBox, .kind = ControlKind::PictureBox,
     .name = "图片框_头额",
     .geometry = {0, 0, 390, 80},
     .picture = BuiltinPicture::HeaderStrip, .pictureMode = PictureMode::NaturalTopLeft},
    {.control = ControlName::BaseBox, .kind = ControlKind::PictureBox,
     .name = "图片框_微信支付底图",
     .geometry = {0, 0, 390, kPosterHeight},
     .picture = BuiltinPicture::BasePoster, .pictureMode = PictureMode::Stretched},
    {.control = ControlName::EditGroup, .kind = ControlKind::GroupBox,
     .name = "分组框1",
     .geometry = {9, 536, 370, 56},
     .text = "修改区:"},
};
// clang-format on

// The poster is the client area's top-left corner, as wide as the client area.
constexpr WindowDescription kMainWindow{.caption = "Plakora_v21.0723a",
                                        .clientSize = {kPosterWidth, 642},
                                        .background = kFace,
                                        .controls = kControls};

}  // namespace

const WindowDescription& MainWindowDescription() { return kMainWindow; }

}  // namespace plakora
