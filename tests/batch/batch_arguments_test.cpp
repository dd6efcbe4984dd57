// SPDX-License-Identifier: MIT
// What plakora-batch makes of the command lines that it accepts. Refused ones are run as
// whole processes in batch_process_test, where their messages and exit codes show.
#include "batch/batch_arguments.h"

#include <gtest/gtest.h>

#include "batch/device_numbers.h"
#include "batch/poster_run.h"
#include "tests/support/row_name.h"

namespace plakora::batch {
namespace {

struct DevicesCase {
  const char* name;
  QString text;
  QList<int> devices;
};

void PrintTo(const DevicesCase& row, std::ostream* out) {
  *out << '"' << row.text.toStdString() << '"';
}

class DeviceNumbers : public ::testing::TestWithParam<DevicesCase> {};

TEST_P(DeviceNumbers, AreReadInTheOrderWrittenEachOnce) {
  const auto parsed = ParseDeviceNumbers(GetParam().text);
  ASSERT_TRUE(std::holds_alternative<QList<int>>(parsed))
      << std::get<QString>(parsed).toStdString();
  EXPECT_EQ(std::get<QList<int>>(parsed), GetParam().devices);
}

INSTANTIATE_TEST_SUITE_P(Batch, DeviceNumbers,
                         ::testing::Values(DevicesCase{"AllAsARange", "1-5", {1, 2, 3, 4, 5}},
                                           DevicesCase{"One", "3", {3}},
                                           DevicesCase{"ListBackwards", "5,1", {5, 1}},
                                           DevicesCase{"RangeThenNumber", "2-4,1", {2, 3, 4, 1}},
                                           DevicesCase{"OverlapsOnce", "1-3,2-4,3", {1, 2, 3, 4}},
                                           DevicesCase{"RangeOfOne", "4-4", {4}},
                                           DevicesCase{"Spaces", " 1 - 2 , 5 ", {1, 2, 5}}),
                         test::RowName<DevicesCase>);

TEST(DeviceNumbers, RefuseAnythingButDevicesOneToFive) {
  for (const char* text :
       {"", "0", "6", "1-6", "0-2", "5-3", "x", "1-", "-2", "1-2-3", "1,,2", "1.5", "2 3"}) {
    EXPECT_TRUE(std::holds_alternative<QString>(ParseDeviceNumbers(QString::fromUtf8(text))))
        << text;
  }
}

ParsedArguments Parse(const QStringList& arguments) {
  ParsedArguments parsed = ParseBatchArguments(arguments);
  EXPECT_EQ(parsed.request, BatchRequest::Run) << parsed.error.toStdString();
  return parsed;
}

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
  EXPECT_DOUBLE_EQ(options.print.heightMm(), 210.0 * 520 / 384);

  options = Parse({"--scale", "2", "--print-width", " 20.5 "}).options;
  EXPECT_EQ(options.print.widthMm, 20.5);
  options = Parse({"--pdf", "a.pdf", "--print-width", "1000", "--page", "poster"}).options;
  EXPECT_EQ(options.print.pageMm(), QSizeF(1000, 1000.0 * 520 / 384));
}

TEST(BatchArguments, AmountsKeepTheirOrderAndASingleAmountStaysWhole) {
  const BatchOptions options =
      Parse({"--amount", "1,000", "--amounts=10, 20", "--amount=", "--amount", "50"}).options;
  EXPECT_EQ(options.amounts, (QStringList{"1,000", "10", " 20", "", "50"}));
}

// Commas in --amounts part amounts, even where a piece could be the end of a larger number.
TEST(BatchArguments, AmountsNotStartingWithZeroAreSeparateAmounts) {
  for (const char* list : {"10,200,500", "0,5", "0.5,10", "1,0", "1,0.5", "1,0元"}) {
    const ParsedArguments parsed = ParseBatchArguments({"--amounts", list});
    EXPECT_EQ(parsed.request, BatchRequest::Run) << list << ": " << parsed.error.toStdString();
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
  for (const char* list : {"1,000", "2,050", "10,1,000,000", "1,０００", "5,00元", "05", "1，000",
                           "1、000", "1,000，000"}) {
    EXPECT_EQ(ParseBatchArguments({"--amounts", list}).request, BatchRequest::Refuse) << list;
  }
}

TEST(BatchArguments, APdfWithoutAFileIsNamedForThePostersFolder) {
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

TEST(BatchArguments, ValuesFollowWithASpaceOrAnEqualsSign) {
  const BatchOptions options =
      Parse({"--picture=a=b.jpg", "--out", "-dir", "--amount=--5", "--devices=2", "-q"}).options;
  EXPECT_EQ(options.picture, "a=b.jpg");
  EXPECT_EQ(options.outFolder, "-dir");
  EXPECT_EQ(options.amounts, QStringList{"--5"});
  EXPECT_EQ(options.devices, QList<int>{2});
  EXPECT_TRUE(options.quiet);
}

TEST(BatchArguments, HelpAndVersionAreAnsweredWhateverElseTheLineHolds) {
  EXPECT_EQ(ParseBatchArguments({"--devices", "9", "--help"}).request, BatchRequest::Help);
  EXPECT_EQ(ParseBatchArguments({"--bogus", "-h"}).request, BatchRequest::Help);
  EXPECT_EQ(ParseBatchArguments({"--version", "x"}).request, BatchRequest::Version);
  EXPECT_EQ(ParseBatchArguments({"--version", "--help"}).request, BatchRequest::Help);
}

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
