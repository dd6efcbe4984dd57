// SPDX-License-Identifier: MIT
#include "qr_symbol_size.h"

#include <array>
#include <cstddef>

namespace plakora {
namespace {

// Data codewords of versions 1 to 40 at levels L, M, Q and H (ISO/IEC 18004, table 7).
constexpr std::array<std::array<short, 4>, 40> kDataCodewords = {{
    {19, 16, 13, 9},          {34, 28, 22, 16},         {55, 44, 34, 26},
    {80, 64, 48, 36},         {108, 86, 62, 46},        {136, 108, 76, 60},
    {156, 124, 88, 66},       {194, 154, 110, 86},      {232, 182, 132, 100},
    {274, 216, 154, 122},     {324, 254, 180, 140},     {370, 290, 206, 158},
    {428, 334, 244, 180},     {461, 365, 261, 197},     {523, 415, 295, 223},
    {589, 453, 325, 253},     {647, 507, 367, 283},     {721, 563, 397, 313},
    {795, 627, 445, 341},     {861, 669, 485, 385},     {932, 714, 512, 406},
    {1006, 782, 568, 442},    {1094, 860, 614, 464},    {1174, 914, 664, 514},
    {1276, 1000, 718, 538},   {1370, 1062, 754, 596},   {1468, 1128, 808, 628},
    {1531, 1193, 871, 661},   {1631, 1267, 911, 701},   {1735, 1373, 985, 745},
    {1843, 1455, 1033, 793},  {1955, 1541, 1115, 845},  {2071, 1631, 1171, 901},
    {2191, 1725, 1231, 961},  {2306, 1812, 1286, 986},  {2434, 1914, 1354, 1054},
    {2566, 1992, 1426, 1096}, {2702, 2102, 1502, 1142}, {2812, 2216, 1582, 1222},
    {2956, 2334, 1666, 1276},
}};

// A level's index in this string picks its column of kDataCodewords, so L reads column 0 and H
// column 3.
constexpr std::string_view kLevels = "LMQH";

}  // namespace

int QrModulesPerSide(int dataCodewords, std::string_view ecLevel) {
  if (ecLevel.size() != 1) return 0;
  // Only an upper-case letter is found: "m", "X", "" and "LM" all give 0.
  const std::size_t level = kLevels.find(ecLevel.front());
  if (level == std::string_view::npos) return 0;
  // Versions are tried from 1 upward and the first whose count matches at that level decides; a
  // count that no version holds falls through to 0.
  for (std::size_t version = 1; version <= kDataCodewords.size(); ++version) {
    if (kDataCodewords[version - 1][level] == dataCodewords) {
      // Each version adds four modules to a side: 16 data codewords at M match version 1, giving
      // 17 + 4 = 21, and 2956 at L match version 40, giving 177.
      return 17 + 4 * static_cast<int>(version);
    }
  }
  return 0;
}

}  // namespace plakora
