// SPDX-License-Identifier: MIT
// Pictures with QR codes, made in memory.
#pragma once

#include <QColor>
#include <QImage>
#include <QMetaType>
#include <QPointF>
#include <QRect>
#include <QString>
#include <array>
#include <functional>

#include "poster/layout/poster_geometry.h"

namespace plakora::test {

inline constexpr QSize kPosterBox{390, 520};  // the picture is stretched to this
inline constexpr QSize kPosterSize{kPosterWidth, kPosterHeight};  // its saved top-left part
inline constexpr int kHeaderRows = 80;                            // covered by the header strip
inline constexpr QRect kCaptionBox{61, 390, 264, 32};             // white caption over the picture

enum class QrText {
  Utf8WithEci,     // UTF-8 announced in the code
  Utf8WithoutEci,  // UTF-8 bytes left for the reader to guess, as many generators do
};

// Draws the code with its modules filling `symbol` and a white quiet zone of four modules
// around it, at error correction level H. Returns the number of modules along a side.
int DrawQrCode(QImage& picture, const QString& text, const QRectF& symbol,
               QrText encoding = QrText::Utf8WithEci, QColor dark = Qt::black,
               QColor light = Qt::white);

// An opaque green picture such as payment apps export, without any code.
QImage GreenPicture(QSize size);

// Pictures merchants have that are not made for the layout, each with `text` as its only code.
// A white card with the code, turned by `degrees`, on a grey table, photographed across.
QImage RotatedCard(const QString& text, double degrees);
// A counter stand photographed from its side: the code's near edge 1.2 times its far one.
QImage CodeInPerspective(const QString& text);
// A crop of the code alone, `modulePixels` to a module and its quiet zone, nothing blurred.
QImage SmallCrispCrop(const QString& text, int modulePixels);
// A phone screenshot of the payment page, light or dark: the code on its white card, the
// merchant's name and "scan to pay" lettering right under it, the app's buttons at the foot.
QImage PaymentPageScreenshot(const QString& text, bool dark);
// Light modules on black.
QImage InvertedCode(const QString& text);
// A 3 : 4 phone photo of a table stand on wood, turned by `degrees`: the code on the stand's
// white card, its own "scan to pay" lettering under the code.
QImage StandPhoto(const QString& text, double degrees);
// A picture of `size` with the code in its upper half and lines of lettering under it.
QImage LetteredPicture(const QString& text, QSize size);
// A stand photo whose code has a patch of glare three modules wide off its middle.
QImage GlaredCode(const QString& text);
// The code on a white cup, bent round the cup's side.
QImage CodeOnCylinder(const QString& text);
// Grey modules (120) on a grey card (200).
QImage GreyOnGrey(const QString& text);
// The code as a mirror shows it.
QImage MirroredCode(const QString& text);
// The code with an avatar in a white frame: 7 × 7 modules in its middle, or 5 × 5 off it.
QImage CodeWithAvatar(const QString& text, bool centred);
// Two codes side by side on one stand.
QImage TwoCodes(const QString& left, const QString& right);

// The length of a code's side from corner `a` to corner `b`.
double Side(QPointF a, QPointF b);
// Degrees by which the side from `a` to `b` leans off the nearest of across and down.
double Lean(QPointF a, QPointF b);

// The share of `picture`'s pixels inside the quadrilateral `corners` that lie between a quarter
// and three quarters of the way from its darkest to its lightest grey.
double MidToneShare(const QImage& picture, const std::array<QPointF, 4>& corners);

// A quick stand-in for the saved poster of `picture`, for the verdict's own tables where no
// window is made: stretched smoothly to kPosterBox, the header strip and caption blocked out,
// cut to kPosterSize and read back from a quality-95 JPEG. Posters of the real window are
// checked in the app tests.
QImage PosterRoundTrip(const QImage& picture);

// The WCAG 2 contrast ratio between `colour` and white, worked out here apart from the program.
double ContrastWithWhite(QRgb colour);

// A table row's picture, made when the row runs rather than when the table is listed.
using MakePicture = std::function<QImage()>;

}  // namespace plakora::test

Q_DECLARE_METATYPE(plakora::test::MakePicture)
