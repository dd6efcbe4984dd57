// SPDX-License-Identifier: MIT
// The faces the window names but a machine lacks come from the subsets the program carries,
// and those subsets hold every character the poster's texts need.
#include <QFontDatabase>
#include <QFontInfo>
#include <QRawFont>
#include <QTest>

#include "poster/layout/control_description.h"
#include "poster/layout/font_table.h"

using namespace plakora;

Q_DECLARE_METATYPE(plakora::FontName)

namespace {

// The window's own faces; where a machine has one, its font is used and nothing is checked.
QString WindowFace(FontName font) {
  return font == FontName::Caption ? QStringLiteral("微软雅黑") : QStringLiteral("方正粗黑宋简体");
}

}  // namespace

class EmbeddedFacesTest : public QObject {
  Q_OBJECT
 private slots:
  void missingFacesComeFromTheEmbeddedSubsets_data() {
    QTest::addColumn<FontName>("font");
    QTest::addColumn<QString>("family");
    QTest::newRow("device digit") << FontName::DeviceDigit << "Plakora Serif CJK SC";
    QTest::newRow("amount") << FontName::AmountFigure << "Plakora Serif CJK SC";
    QTest::newRow("caption") << FontName::Caption << "Plakora Sans CJK SC";
  }
  void missingFacesComeFromTheEmbeddedSubsets() {
    QFETCH(FontName, font);
    QFETCH(QString, family);
    if (QFontDatabase::hasFamily(WindowFace(font))) QSKIP("this machine has the window's face");
    QCOMPARE(QFontInfo(MakeFont(font)).family(), family);
  }

  void subsetsHoldTheTexts_data() {
    QTest::addColumn<FontName>("font");
    QTest::addColumn<QString>("text");
    // LargeControlText leaves the face to the system.
    for (const ControlDescription& control : MainWindowDescription().controls) {
      if (control.font == FontName::LargeControlText) continue;
      if (control.text != nullptr) {
        QTest::addRow("%s", control.name) << control.font << QString::fromUtf8(control.text);
      }
      for (const char* item : control.items) {
        QTest::addRow("%s: %s", control.name, item) << control.font << QString::fromUtf8(item);
      }
    }
    QTest::newRow("device digits") << FontName::DeviceDigit << "12345";
    QTest::newRow("amount characters") << FontName::AmountFigure << "0123456789.,-+元¥";
    QTest::newRow("status texts") << FontName::DefaultGui << "生成完毕 -> 生成失败 -> ，";
  }
  void subsetsHoldTheTexts() {
    QFETCH(FontName, font);
    QFETCH(QString, text);
    const QRawFont raw = QRawFont::fromFont(MakeFont(font));
    if (!raw.familyName().startsWith(QStringLiteral("Plakora "))) {
      QSKIP("this machine has the window's face");
    }
    for (const QChar c : text) {
      if (!raw.supportsCharacter(c)) {
        QFAIL(qPrintable(QStringLiteral("%1 lacks '%2': run scripts/make-font-subsets")
                             .arg(raw.familyName(), c)));
      }
    }
  }
};

QTEST_MAIN(EmbeddedFacesTest)
#include "embedded_faces_test.moc"
