// SPDX-License-Identifier: MIT
// What plakora-batch makes of the command lines that it accepts. Refused ones are run as
// whole processes in batch_process_test, where their messages and exit codes show.
#include "batch/batch_arguments.h"

#include <gtest/gtest.h>

#include "batch/device_numbers.h"
#include "batch/poster_run.h"
#include "batch/print_size.h"
#include "batch/sheet_grid.h"
#include "tests/support/row_name.h"

namespace plakora::batch {
namespace {

// One row: its test name, the text as typed, and the device list it must give.
struct DevicesCase {
  const char* name;
  QString text;
  QList<int> devices;
};

// A failing row prints its text in quotes, so leading and trailing spaces such as in " 1 - 2 , 5 "
// can be seen.
void PrintTo(const DevicesCase& row, std::ostream* out) {
  *out << '"' << row.text.toStdString() << '"';
}

class DeviceNumbers : public ::testing::TestWithParam<DevicesCase> {};

// ParseDeviceNumbers gives either the list or a message; the assertion prints that message before
// std::get reads the list.
TEST_P(DeviceNumbers, AreReadInTheOrderWrittenEachOnce) {
  const auto parsed = ParseDeviceNumbers(GetParam().text);
  ASSERT_TRUE(std::holds_alternative<QList<int>>(parsed))
      << std::get<QString>(parsed).toStdString();
  EXPECT_EQ(std::get<QList<int>>(parsed), GetParam().devices);
}

// "1-3,2-4,3" traces as 1, 2, 3 from the first range, only 4 from the second, and nothing from the
// lone 3, so a repeat keeps its first place.
INSTANTIATE_TEST_SUITE_P(Batch, DeviceNumbers,
                         ::testing::Values(DevicesCase{"AllAsARange", "1-5", {1, 2, 3, 4, 5}},
                                           DevicesCase{"One", "3", {3}},
                                           DevicesCase{"ListBackwards", "5,1", {5, 1}},
                                           DevicesCase{"RangeThenNumber", "2-4,1", {2, 3, 4, 1}},
                                           DevicesCase{"OverlapsOnce", "1-3,2-4,3", {1, 2, 3, 4}},
                                           DevicesCase{"RangeOfOne", "4-4", {4}},
                                           DevicesCase{"Spaces", " 1 - 2 , 5 ", {1, 2, 5}}),
                         test::RowName<DevicesCase>);

// Refused: empty text, numbers outside 1 to 5, a backwards range, dangling or doubled dashes and
// commas, a decimal, and two numbers parted by a space.
TEST(DeviceNumbers, RefuseAnythingButDevicesOneToFive) {
  for (const char* text :
       {"", "0", "6", "1-6", "0-2", "5-3", "x", "1-", "-2", "1-2-3", "1,,2", "1.5", "2 3"}) {
    EXPECT_TRUE(std::holds_alternative<QString>(ParseDeviceNumbers(QString::fromUtf8(text))))
        << text;
  }
}

// A command line that is not a plain run fails the test with the parser's error, but the result is
// still returned so the caller's checks go on.
ParsedArguments Parse(const QStringList& arguments) {
  ParsedArguments parsed = ParseBatchArguments(arguments);
  EXPECT_EQ(parsed.request, BatchRequest::Run) << parsed.error.toStdString();
  return parsed;
}

// An empty line leaves picture and output folder empty, the cases meaning the built-in picture and
// the desktop.
TEST(BatchArguments, DefaultToEveryDeviceAndTenYuanWithTheBuiltInPictureOnTheDesktop) {
  const BatchOptions options = Parse({}).options;
  EXPECT_EQ(options.devices, (QList<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(options.amounts, QStringList{"10"});
  EXPECT_TRUE(options.picture.isEmpty());
  EXPECT_TRUE(options.outFolder.isEmpty());
  EXPECT_FALSE(options.quiet);
  EXPECT_EQ(options.scale, 1);
  EXPECT_TRUE(options.pdf.isEmpty());
  EXPECT_EQ(options.print.widthMm, 90);
  EXPECT_EQ(options.print.page, PdfPage::Poster);
}

// The largest poster A4 takes is as wide as the sheet; a width need not be whole millimetres.
TEST(BatchArguments, PrintOptionsTakeTheirLimits) {
  BatchOptions options =
      Parse({"--scale", "4", "--pdf=a.pdf", "--print-width", "210", "--page", "a4"}).options;
  EXPECT_EQ(options.scale, 4);
  EXPECT_EQ(options.pdf, "a.pdf");
  EXPECT_EQ(options.print.widthMm, 210);
  EXPECT_EQ(options.print.page, PdfPage::A4);
  // The height follows the poster's 384 : 520 shape: 210 × 520 / 384 = 284.375 mm.
  EXPECT_DOUBLE_EQ(options.print.heightMm(), 210.0 * 520 / 384);

  // The width is trimmed of spaces and may be fractional.
  options = Parse({"--scale", "2", "--print-width", " 20.5 "}).options;
  EXPECT_EQ(options.print.widthMm, 20.5);
  options = Parse({"--pdf", "a.pdf", "--print-width", "1000", "--page", "poster"}).options;
  // On the poster page the page is the poster itself: 1000 × 1354.17 mm.
  EXPECT_EQ(options.print.pageMm(), QSizeF(1000, 1000.0 * 520 / 384));
}

TEST(BatchArguments, AmountsKeepTheirOrderAndASingleAmountStaysWhole) {
  const BatchOptions options =
      Parse({"--amount", "1,000", "--amounts=10, 20", "--amount=", "--amount", "50"}).options;
  // Both options feed one list in the order given; --amount keeps "1,000" whole, --amounts splits
  // "10, 20" without trimming so " 20" keeps its space, and "--amount=" adds an empty amount.
  EXPECT_EQ(options.amounts, (QStringList{"1,000", "10", " 20", "", "50"}));
}

// Commas in --amounts part amounts, even where a piece could be the end of a larger number.
TEST(BatchArguments, AmountsNotStartingWithZeroAreSeparateAmounts) {
  for (const char* list : {"10,200,500", "0,5", "0.5,10", "1,0", "1,0.5", "1,0元"}) {
    const ParsedArguments parsed = ParseBatchArguments({"--amounts", list});
    EXPECT_EQ(parsed.request, BatchRequest::Run) << list << ": " << parsed.error.toStdString();
    // The expected list is the text split at each ASCII comma, so every piece is kept as typed.
    EXPECT_EQ(parsed.options.amounts, QString::fromUtf8(list).split(u',')) << list;
  }
}

// A Chinese input method types the full-width comma, and the enumeration comma 、 for a list.
TEST(BatchArguments, FullWidthAndEnumerationCommasPartAmountsToo) {
  const struct {
    const char* list;
    QStringList amounts;
  } rows[] = {
      {"10，20，50", {"10", "20", "50"}},
      {"10、20", {"10", "20"}},
      {"１０，２０元、 5 ,0.5", {"１０", "２０元", " 5 ", "0.5"}},
  };
  for (const auto& row : rows) {
    const ParsedArguments parsed = ParseBatchArguments({"--amounts", QString::fromUtf8(row.list)});
    EXPECT_EQ(parsed.request, BatchRequest::Run) << row.list << ": " << parsed.error.toStdString();
    EXPECT_EQ(parsed.options.amounts, row.amounts) << row.list;
  }
  // One amount is taken whole, whatever it holds.
  EXPECT_EQ(Parse({"--amount", "10，20、50"}).options.amounts, QStringList{"10，20、50"});
}

// "1,000" split at its comma would make a poster of 1元 and one of 000元.
TEST(BatchArguments, AThousandsGroupInAmountsIsRefused) {
  // Each list holds a piece where a zero is followed by another digit, with any of the three
  // commas or full-width digits; "05" alone is refused as well.
  for (const char* list : {"1,000", "2,050", "10,1,000,000", "1,０００", "5,00元", "05", "1，000",
                           "1、000", "1,000，000"}) {
    EXPECT_EQ(ParseBatchArguments({"--amounts", list}).request, BatchRequest::Refuse) << list;
  }
}

TEST(BatchArguments, APdfWithoutAFileIsNamedForThePostersFolder) {
  // A --pdf followed by nothing or by another option takes the default name and is marked to go
  // beside the posters; "--pdf=" with an empty value is refused.
  for (const QStringList& arguments : {QStringList{"--pdf"}, QStringList{"--pdf", "--quiet"}}) {
    const BatchOptions options = Parse(arguments).options;
    EXPECT_EQ(options.pdf, QString::fromUtf8(kPdfNameBesidePosters));
    EXPECT_TRUE(options.pdfBesidePosters);
  }
  const BatchOptions named = Parse({"--pdf", "a.pdf"}).options;
  EXPECT_EQ(named.pdf, "a.pdf");
  EXPECT_FALSE(named.pdfBesidePosters);
  EXPECT_EQ(ParseBatchArguments({"--pdf="}).request, BatchRequest::Refuse);
}

// After a space the next word is the value even when it starts with a dash, and only the first
// equals sign splits, so "a=b.jpg" stays whole.
TEST(BatchArguments, ValuesFollowWithASpaceOrAnEqualsSign) {
  const BatchOptions options =
      Parse({"--picture=a=b.jpg", "--out", "-dir", "--amount=--5", "--devices=2", "-q"}).options;
  EXPECT_EQ(options.picture, "a=b.jpg");
  EXPECT_EQ(options.outFolder, "-dir");
  EXPECT_EQ(options.amounts, QStringList{"--5"});
  EXPECT_EQ(options.devices, QList<int>{2});
  EXPECT_TRUE(options.quiet);
}

// Help wins over an invalid device, an unknown option and --version; --version ignores a stray
// word.
TEST(BatchArguments, HelpAndVersionAreAnsweredWhateverElseTheLineHolds) {
  EXPECT_EQ(ParseBatchArguments({"--devices", "9", "--help"}).request, BatchRequest::Help);
  EXPECT_EQ(ParseBatchArguments({"--bogus", "-h"}).request, BatchRequest::Help);
  EXPECT_EQ(ParseBatchArguments({"--version", "x"}).request, BatchRequest::Version);
  EXPECT_EQ(ParseBatchArguments({"--version", "--help"}).request, BatchRequest::Help);
}

// Names take any case; measures need cm or mm and accept x, ×, * and spaces. Refused: an unknown
// or unlisted paper name, no unit, inches, zero and a negative length.
TEST(PrintSize, NamesAndMeasuresGiveTheBoxThePosterFitsInto) {
  const struct {
    const char* typed;
    QSizeF box;
  } rows[] = {{"a6", {105, 148}},
              {"A5", {148, 210}},
              {"a4", {210, 297}},
              {"10x15cm", {100, 150}},
              {"15X10CM", {150, 100}},
              {"90x120mm", {90, 120}},
              {" 62.5 × 80 mm ", {62.5, 80}},
              {"7*9cm", {70, 90}}};
  for (const auto& row : rows) {
    EXPECT_EQ(PrintSizeBox(QString::fromUtf8(row.typed)), std::optional(row.box)) << row.typed;
  }
  for (const char* typed : {"", "b5", "a7", "10x15", "10x15in", "0x10mm", "x10mm", "10x-5mm"}) {
    EXPECT_EQ(PrintSizeBox(QString::fromUtf8(typed)), std::nullopt) << typed;
  }
}

// 384 : 520 kept: A6 is narrower than the poster's shape, a landscape box lower.
TEST(PrintSize, ThePosterTakesTheWidthOrTheHeightWhereItBinds) {
  // A6 is 105 / 148 ≈ 0.709, narrower than 384 / 520 ≈ 0.738, so the width binds at 105; in 150 ×
  // 100 the height binds and the width is 100 × 384 / 520 ≈ 73.85.
  const PosterFit a6 = FitPosterInto({105, 148});
  EXPECT_DOUBLE_EQ(a6.widthMm, 105);
  EXPECT_FALSE(a6.heightBinds);
  const PosterFit wide = FitPosterInto({150, 100});
  EXPECT_DOUBLE_EQ(wide.widthMm, 100.0 * 384 / 520);
  EXPECT_TRUE(wide.heightBinds);
}

// width empty means the largest that fits; largest is checked even for a row that does not fit.
struct SheetCase {
  const char* name;
  QSizeF sheet;
  int perPage;
  double bleed;
  std::optional<double> width;
  double largest;  // what the refusal would name
  bool fits;
  bool landscape;
  int columns;
  int rows;
};

void PrintTo(const SheetCase& row, std::ostream* out) { *out << row.name; }

class SheetGrids : public ::testing::TestWithParam<SheetCase> {};

// Whatever the grid, everything printed stays 6 mm inside the sheet, neighbours keep a gutter
// of both bleeds and a crop mark's 3 mm, and the grid is centred.
TEST_P(SheetGrids, KeepMarginsAndGuttersAndTheLargestFit) {
  const SheetCase& row = GetParam();
  const SheetArrangement arrangement = ArrangeSheet(row.sheet, row.perPage, row.bleed, row.width);
  EXPECT_DOUBLE_EQ(arrangement.largestWidthMm, row.largest);
  ASSERT_EQ(arrangement.grid.has_value(), row.fits);
  if (!row.fits) return;
  const SheetGrid& grid = *arrangement.grid;
  EXPECT_EQ(arrangement.landscape, row.landscape);
  EXPECT_EQ(grid.pageMm, row.landscape ? row.sheet.transposed() : row.sheet);
  EXPECT_EQ(grid.columns, row.columns);
  EXPECT_EQ(grid.rows, row.rows);
  ASSERT_EQ(grid.postersMm.size(), row.perPage);
  // Around each poster the printed extent reaches its bleed and a 3 mm crop mark.
  const double reach = row.bleed + 3;
  QRectF all;
  for (qsizetype i = 0; i < grid.postersMm.size(); ++i) {
    const QRectF& poster = grid.postersMm[i];
    EXPECT_NEAR(poster.width(), row.width.value_or(row.largest), 1e-9);
    EXPECT_NEAR(poster.height() / poster.width(), 520.0 / 384, 1e-9);
    const QRectF printed = poster.adjusted(-reach, -reach, reach, reach);
    EXPECT_GE(printed.left(), 6 - 1e-9);
    EXPECT_GE(printed.top(), 6 - 1e-9);
    EXPECT_LE(printed.right(), grid.pageMm.width() - 6 + 1e-9);
    EXPECT_LE(printed.bottom(), grid.pageMm.height() - 6 + 1e-9);
    for (qsizetype j = 0; j < i; ++j) {
      const QRectF& other = grid.postersMm[j];
      // Of the four separations the largest is the one along the axis on which the two are apart,
      // so it is the real gap between them.
      const double gap = std::max({other.left() - poster.right(), poster.left() - other.right(),
                                   other.top() - poster.bottom(), poster.top() - other.bottom()});
      EXPECT_GE(gap, 2 * row.bleed + 3 - 1e-9) << i << " and " << j;
    }
    // all starts null, so the first poster sets it.
    all = all.isNull() ? poster : all.united(poster);
  }
  // Only the horizontal centring is checked.
  EXPECT_NEAR(all.center().x(), grid.pageMm.width() / 2, 1e-9);
  // Row by row: the first of the second row under the first.
  if (grid.rows > 1) {
    // The poster at index columns opens the second row at the grid's left edge.
    EXPECT_DOUBLE_EQ(grid.postersMm[grid.columns].left(), all.left());
  }
}

const QSizeF kA4(210, 297);
const QSizeF kA5(148, 210);

// FourToA4: each side loses 6 mm margin and 3 mm reach, the gutter is 3, so (210 − 18 − 3) / 2 =
// 94.5; with 3 mm bleed, (210 − 24 − 9) / 2 = 88.5. Turned, (297 − 18 − 3) / 2 = 138 wide and
// 186.875 high fits 210. At 90, two upright need 18 + 2 × 121.875 + 3 = 264.75 ≤ 297. OneToA5: 148
// − 18 = 130.
INSTANTIATE_TEST_SUITE_P(
    Batch, SheetGrids,
    ::testing::Values(
        // (210 − 2 × 9 − 3) / 2 across; the height leaves room.
        SheetCase{"FourToA4", kA4, 4, 0, {}, 94.5, true, false, 2, 2},
        SheetCase{"FourToA4WithBleed", kA4, 4, 3, {}, 88.5, true, false, 2, 2},
        SheetCase{"FourToA4AtNinety", kA4, 4, 0, 90, 94.5, true, false, 2, 2},
        SheetCase{"FourA6AreTooWideForA4", kA4, 4, 0, 105, 94.5, false, false, 0, 0},
        // Two upright are at most 101.9 mm wide, side by side on the turned sheet 138.
        SheetCase{"TwoToA4Turned", kA4, 2, 0, {}, 138, true, true, 2, 1},
        SheetCase{"TwoA6ToA4Turned", kA4, 2, 0, 105, 138, true, true, 2, 1},
        SheetCase{"TwoAtNinetyStayUpright", kA4, 2, 0, 90, 138, true, false, 1, 2},
        SheetCase{"OneToA5", kA5, 1, 0, {}, 130, true, false, 1, 1},
        SheetCase{"ThreeToA4", kA4, 3, 0, {}, 94.5, true, false, 2, 2},
        SheetCase{"AHundredWithBleedAreSlivers", kA5, 100, 5, 20, 2, false, false, 0, 0}),
    test::RowName<SheetCase>);

// --per-page or --bleed switches to cutting, and the width becomes the largest fit, 88.5 as in
// FourToA4WithBleed.
TEST(BatchArguments, PostersForCuttingTakeTheLargestSizeThatFitsUnlessOneIsGiven) {
  BatchOptions options =
      Parse({"--pdf", "a.pdf", "--page", "a4", "--per-page", "4", "--bleed", "3"}).options;
  EXPECT_TRUE(options.print.forCutting);
  EXPECT_EQ(options.print.perPage, 4);
  EXPECT_EQ(options.print.bleedMm, 3);
  EXPECT_EQ(options.print.widthMm, 88.5);

  options =
      Parse({"--pdf", "a.pdf", "--page", "letter", "--per-page", "2", "--size", "10x15cm"}).options;
  // The 10 × 15 cm box is narrower than the poster's shape, so its 100 mm width binds; two to a
  // letter sheet turn it to 279.4 × 215.9.
  EXPECT_EQ(options.print.widthMm, 100);
  ASSERT_TRUE(options.size);
  EXPECT_EQ(options.size->name, "10x15cm");
  EXPECT_EQ(options.print.pageMm(), QSizeF(279.4, 215.9));

  // Bleed alone: the poster's own page grows by the bleed and the marks.
  options = Parse({"--pdf", "a.pdf", "--bleed", "2"}).options;
  EXPECT_TRUE(options.print.forCutting);
  EXPECT_EQ(options.print.widthMm, 90);
  // The page grows by 2 × (2 mm bleed + 3 mm mark) = 10 on each dimension; 121.875 is 90 × 520 /
  // 384.
  EXPECT_EQ(options.print.pageMm(), QSizeF(90 + 10, 121.875 + 10));

  // Without them the layouts stay as they were: no marks, the poster alone.
  options = Parse({"--pdf", "a.pdf", "--page", "a5", "--size", "a6"}).options;
  EXPECT_FALSE(options.print.forCutting);
  // Without cutting, --size a6 sets the width to 105 and --page a5 stays the page as given.
  EXPECT_EQ(options.print.widthMm, 105);
  EXPECT_EQ(options.print.pageMm(), QSizeF(148, 210));
}

// Orders go device by device in the given order; amounts that clean alike, such as full-width
// digits, 元 or spaces, make one poster in first-seen place, and the empty amount still makes one.
TEST(PosterOrders, GoDeviceByDeviceAndMakeAmountsThatCleanAlikeOnce) {
  BatchOptions options;
  options.devices = {2, 1};
  options.amounts = {"10", "１０", "10元", " 20 ", "20", ""};
  const QList<PosterOrder> orders = PosterOrders(options);
  QList<std::pair<int, QString>> made;
  for (const PosterOrder& order : orders) made.append({order.device, order.amount});
  EXPECT_EQ(made, (QList<std::pair<int, QString>>{
                      {2, "10"}, {2, "20"}, {2, ""}, {1, "10"}, {1, "20"}, {1, ""}}));
}

}  // namespace
}  // namespace plakora::batch
