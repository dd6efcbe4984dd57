// SPDX-License-Identifier: MIT
// Reading a poster's QR codes back only where its pixels could have changed what a phone sees.
#include "poster/output/qr_read_back_memory.h"

#include <gtest/gtest.h>

#include <QPainter>

#include "runtime/picture/jpeg_encoder.h"
#include "runtime/qr/poster_qr_check.h"
#include "tests/support/qr_pictures.h"

namespace plakora {
namespace {

const QString kPayment = QStringLiteral("wxp://f2f0plakora记忆");
const QRectF kCode(120, 200, 150, 150);

struct Poster {
  QImage pixels;
  ByteBuffer jpeg;
  BgrxRows rows() const {
    return {pixels.constBits(), pixels.width(), pixels.height(), pixels.bytesPerLine()};
  }
};

// A 384 × 520 poster of a green picture with its 80-row header, a code unless `code` is null, and
// a white bar painted over `damage`.
// The code's modules are `ink` on a quiet zone and picture of `ground`, when both are valid.
Poster MakePoster(const QString& amount, const QRectF& code = kCode, const QRect& damage = {},
                  QColor ground = {}, QColor ink = {}) {
  Poster poster{test::GreenPicture(QSize(384, 520)), {}};
  if (ground.isValid()) poster.pixels.fill(ground);
  if (!code.isNull() && ground.isValid()) {
    test::DrawQrCode(poster.pixels, kPayment, code, test::QrText::Utf8WithEci, ink, ground);
  } else if (!code.isNull()) {
    test::DrawQrCode(poster.pixels, kPayment, code);
  }
  QPainter painter(&poster.pixels);
  painter.fillRect(0, 0, 384, 80, QColor(7, 193, 96));  // the header strip
  // The amount as so many dark strokes, as its digits would change the header.
  for (int i = 0; i < amount.toInt() / 10; ++i) painter.fillRect(180 + 6 * i, 25, 4, 30, Qt::black);
  if (!damage.isNull()) painter.fillRect(damage, Qt::white);
  painter.end();
  poster.jpeg = EncodeJpeg(poster.rows(), 95);
  return poster;
}

constexpr auto kReadable = PosterQrVerdict::Readable;
constexpr auto kUnreadable = PosterQrVerdict::Unreadable;
const QRect kBarAcross(100, 240, 200, 60);

TEST(QrReadBackMemory, ANewHeaderKeepsTheVerdictWithoutReadingAgain) {
  QrReadBackMemory memory;
  const Poster first = MakePoster("10");
  ASSERT_EQ(memory.verdict(first.rows(), first.jpeg, {kPayment}), kReadable);
  const Poster second = MakePoster("20");
  ASSERT_NE(second.pixels, first.pixels);
  // What a real read says, and what the memory says even without the bytes to read.
  EXPECT_EQ(CheckPosterQrCodes(second.jpeg, {kPayment}), kReadable);
  EXPECT_EQ(memory.verdict(second.rows(), {}, {kPayment}), kReadable);
}

TEST(QrReadBackMemory, ChangesNearTheCodeAreReadAgain) {
  QrReadBackMemory memory;
  const Poster first = MakePoster("10");
  ASSERT_EQ(memory.verdict(first.rows(), first.jpeg, {kPayment}), kReadable);
  // A bar across the code, and a spot just outside its quiet zone: both are near enough.
  const Poster broken = MakePoster("10", kCode, kBarAcross);
  EXPECT_EQ(memory.verdict(broken.rows(), broken.jpeg, {kPayment}), kUnreadable);
  const Poster beside = MakePoster("10", kCode, QRect(300, 150, 20, 20));
  EXPECT_EQ(memory.verdict(beside.rows(), {}, {kPayment}), kUnreadable);  // read: no bytes
}

// The passes for light-on-dark and pale codes reach no further than the others: a new header
// keeps the verdict, a spot just outside the quiet zone is read again.
TEST(QrReadBackMemory, ReachHoldsForEveryDesign) {
  const struct {
    const char* name;
    QColor ground, ink;
  } designs[] = {{"inverted", Qt::black, Qt::white},
                 {"gold on red", QColor(200, 16, 32), QColor(240, 190, 60)},
                 {"pale", QColor(250, 250, 250), QColor(215, 215, 215)}};
  for (const auto& design : designs) {
    SCOPED_TRACE(design.name);
    QrReadBackMemory memory;
    const Poster first = MakePoster("10", kCode, {}, design.ground, design.ink);
    ASSERT_EQ(memory.verdict(first.rows(), first.jpeg, {kPayment}), kReadable);
    const Poster second = MakePoster("20", kCode, {}, design.ground, design.ink);
    EXPECT_EQ(CheckPosterQrCodes(second.jpeg, {kPayment}), kReadable);
    EXPECT_EQ(memory.verdict(second.rows(), {}, {kPayment}), kReadable);
    const Poster beside =
        MakePoster("10", kCode, QRect(300, 150, 20, 20), design.ground, design.ink);
    ASSERT_NE(beside.pixels, first.pixels);
    EXPECT_EQ(memory.verdict(beside.rows(), {}, {kPayment}), kUnreadable);  // read: no bytes
  }
}

TEST(QrReadBackMemory, ALostCodeVouchesForNothing) {
  QrReadBackMemory memory;
  const Poster lost = MakePoster("10", kCode, kBarAcross);
  ASSERT_EQ(memory.verdict(lost.rows(), lost.jpeg, {kPayment}), kUnreadable);
  const Poster kept = MakePoster("20");
  EXPECT_EQ(memory.verdict(kept.rows(), kept.jpeg, {kPayment}), kReadable);
  // Nor the other way round: a poster that loses the code again is read again.
  const Poster lostAgain = MakePoster("30", kCode, kBarAcross);
  EXPECT_EQ(memory.verdict(lostAgain.rows(), lostAgain.jpeg, {kPayment}), kUnreadable);
}

TEST(QrReadBackMemory, OtherExpectedCodesAreLookedFor) {
  QrReadBackMemory memory;
  const Poster first = MakePoster("10");
  ASSERT_EQ(memory.verdict(first.rows(), first.jpeg, {kPayment}), kReadable);
  const Poster second = MakePoster("20");
  EXPECT_EQ(memory.verdict(second.rows(), second.jpeg, {kPayment, "wxp://other"}), kUnreadable);
}

}  // namespace
}  // namespace plakora
