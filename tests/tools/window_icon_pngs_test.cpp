// SPDX-License-Identifier: MIT
// The icon PNGs that desktop themes show for the installed program: drawn from the window
// icon's artwork at each size, never enlarged from a smaller picture.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "picture_files.h"

namespace plakora::test {
namespace {

constexpr int kSizes[] = {16, 32, 48, 64, 128, 256};

// Each test process writes into a folder of its own: ctest runs the cases side by side.
class TemporaryFolder {
 public:
  TemporaryFolder() {
    std::string name = (std::filesystem::temp_directory_path() / "plakora-icons-XXXXXX").string();
    if (mkdtemp(name.data()) == nullptr) {
      throw std::runtime_error("cannot create a temporary folder");
    }
    path_ = name;
  }
  ~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

const std::filesystem::path& OutputFolder() {
  static const TemporaryFolder folder;
  return folder.Path();
}

const Picture& IconPng(int side) {
  static std::map<int, Picture> made;
  if (const auto found = made.find(side); found != made.end()) {
    return found->second;
  }
  const std::string command = std::string("'") + PLAKORA_PICTURE_TOOL + "' --window-icon-pngs '" +
                              OutputFolder().string() + "' " + std::to_string(side);
  if (std::system(command.c_str()) != 0) {
    throw std::runtime_error("failed: " + command);
  }
  const auto file = OutputFolder() / ("window_icon_" + std::to_string(side) + ".png");
  return made.emplace(side, DecodePng(file.string())).first->second;
}

// The 64-pixel image inside the window's built-in icon, top row first.
Colour BuiltinIconPixel(int x, int y) {
  static const Bytes ico = ReadBytes(ResourcePath("window_icon.ico"));
  constexpr std::size_t kPixelsAt = 22 + 40;
  const std::size_t at = kPixelsAt + (static_cast<std::size_t>(63 - y) * 64 + x) * 4;
  return {ico.at(at + 2), ico.at(at + 1), ico.at(at), ico.at(at + 3)};
}

// The mean of the premultiplied pixels: the artwork's average colour and coverage, which
// area averaging keeps the same at every size.
struct Mean {
  double r = 0, g = 0, b = 0, a = 0;
};

Mean PremultipliedMean(const Picture& icon) {
  Mean sum;
  for (const Colour& p : icon.pixels) {
    sum.r += p.r * p.a / 255.0;
    sum.g += p.g * p.a / 255.0;
    sum.b += p.b * p.a / 255.0;
    sum.a += p.a;
  }
  const double area = static_cast<double>(icon.pixels.size());
  return {sum.r / area, sum.g / area, sum.b / area, sum.a / area};
}

class WindowIconPngTest : public ::testing::TestWithParam<int> {};

TEST_P(WindowIconPngTest, IsSquareRgbaWithTransparentCornersAndAnOpaqueMiddle) {
  const int side = GetParam();
  const Picture& icon = IconPng(side);
  ASSERT_EQ(icon.width, side);
  ASSERT_EQ(icon.height, side);
  EXPECT_EQ(icon.components, 4);
  for (const auto& [x, y] : {std::pair{0, 0}, {side - 1, 0}, {0, side - 1}, {side - 1, side - 1}}) {
    EXPECT_EQ(icon.At(x, y).a, 0) << x << "," << y;
  }
  EXPECT_EQ(icon.At(side / 2, side / 2).a, 255);
}

// An enlarged small icon blurs the rim of the rounded square over several pixels; drawn at
// its own size, the rim turns from transparent to opaque within a pixel or two.
TEST_P(WindowIconPngTest, RimIsAtMostTwoPixelsWide) {
  const int side = GetParam();
  const Picture& icon = IconPng(side);
  ASSERT_EQ(icon.width, side);
  for (const int y : {side / 2, side / 3}) {
    int partlyTransparent = 0;
    for (int x = 0; x < side; ++x) {
      const int alpha = icon.At(x, y).a;
      partlyTransparent += alpha > 8 && alpha < 247 ? 1 : 0;
    }
    EXPECT_LE(partlyTransparent, 4) << "row " << y;  // left and right rim
  }
}

TEST_P(WindowIconPngTest, HasTheAverageColourOfTheWindowIcon) {
  const Mean mean = PremultipliedMean(IconPng(GetParam()));
  const Mean reference = PremultipliedMean(IconPng(64));
  EXPECT_NEAR(mean.r, reference.r, 2.0);
  EXPECT_NEAR(mean.g, reference.g, 2.0);
  EXPECT_NEAR(mean.b, reference.b, 2.0);
  EXPECT_NEAR(mean.a, reference.a, 2.0);
}

INSTANTIATE_TEST_SUITE_P(ThemeSizes, WindowIconPngTest, ::testing::ValuesIn(kSizes),
                         [](const ::testing::TestParamInfo<int>& p) {
                           return std::to_string(p.param) + "px";
                         });

TEST(WindowIconPngTest, At64PixelsEqualsTheBuiltinIcon) {
  const Picture& icon = IconPng(64);
  ASSERT_EQ(icon.width, 64);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      const Colour png = icon.At(x, y);
      const Colour builtin = BuiltinIconPixel(x, y);
      ASSERT_EQ(png.a, builtin.a) << x << "," << y;
      if (png.a != 0) {
        ASSERT_EQ(Distance(png, builtin), 0) << x << "," << y;
      }
    }
  }
}

}  // namespace
}  // namespace plakora::test
