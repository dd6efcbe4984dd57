// SPDX-License-Identifier: MIT
// The window's capture: any area of it paints exactly as the whole capture shows it.
#include <QApplication>
#include <QStyleFactory>
#include <QTest>

#include "app/window/main_window.h"
#include "app/window/widget_window_capture.h"
#include "app_test_support.h"
#include "imaging/capture_window_image.h"
#include "imaging/crop_bitmap_region.h"
#include "poster/output/capture_poster_image.h"

namespace plakora {

using test::ShowAndWaitForExposure;

// Each row shows the window, takes one capture of all of it, cuts the row's area out of that
// capture, and has CapturePosterImage paint only that area; the two bitmaps must be the same
// bytes.
class WindowCaptureTest : public QObject {
  Q_OBJECT

 private slots:
  // Every row paints in the Fusion style rather than the platform's default style.
  void initTestCase() { QApplication::setStyle(QStyleFactory::create("Fusion")); }

  void areaEqualsTheCutOfTheWholeCapture_data() {
    QTest::addColumn<QRect>("area");  // in the 390 × 670 window, frame included
    QTest::newRow("poster") << QRect(3, 25, 384, 520);
    QTest::newRow("caption bar with icon and title") << QRect(0, 0, 200, 30);
    QTest::newRow("controls under the poster") << QRect(10, 560, 300, 90);
    // These rows reach the window's outer edge, where the frame is painted.
    QTest::newRow("across the left frame") << QRect(0, 300, 40, 40);
    QTest::newRow("bottom right corner") << QRect(380, 660, 10, 10);
    // The whole window as the area makes the cut equal to the whole capture.
    QTest::newRow("whole window") << QRect(0, 0, 390, 670);
  }
  void areaEqualsTheCutOfTheWholeCapture() {
    QFETCH(QRect, area);
    MainWindow window;
    QVERIFY(ShowAndWaitForExposure(window));
    WidgetWindowCapture capture(&window, window.currentPoster());
    const ByteBuffer whole = CaptureWindowImage(&capture);
    const ByteBuffer cut = CropBitmapRegion(whole, area.x(), area.y(), area.width(), area.height());
    // An empty cut would mean the area missed the capture, and two empty buffers would then pass
    // the comparison below while proving nothing.
    QVERIFY(!cut.empty());
    const ByteBuffer painted = CapturePosterImage(
        &capture, CaptureRegion{area.x(), area.y(), area.width(), area.height()});
    QVERIFY(painted == cut);
  }
};

}  // namespace plakora

// QTEST_MAIN builds the QApplication that MainWindow needs before it runs the slots.
QTEST_MAIN(plakora::WindowCaptureTest)
#include "window_capture_test.moc"
