// SPDX-License-Identifier: MIT
// The window as it starts: layout, first paint of the poster area, focus and keyboard.
#include "app/window/main_window.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFontDatabase>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyleFactory>
#include <QTest>
#include <QTimer>

#include "app/controls/background_label.h"
#include "app/controls/picture_box.h"
#include "app/controls/transparent_label.h"
#include "app_test_support.h"
#include "poster/layout/poster_geometry.h"
#include "poster/layout/poster_layout.h"

using namespace plakora;
using namespace plakora::test;

namespace {

enum class PopUp { DeviceList, AmountContextMenu, OpenFileDialog };

// Opens the pop-up with the mouse, as a user does. The dialog's click returns once it closes.
void OpenPopUp(MainWindow& window, PopUp popUp) {
  switch (popUp) {
    case PopUp::DeviceList:
      QTest::mouseClick(window.deviceCombo(), Qt::LeftButton);
      break;
    case PopUp::AmountContextMenu: {
      // Through the window, where a right button press becomes a context menu request.
      const QPoint centre = window.amountEdit()->geometry().center();
      QTest::mouseClick(window.windowHandle(), Qt::RightButton, {}, centre);
      break;
    }
    case PopUp::OpenFileDialog:
      QTest::mouseClick(window.loadPictureButton(), Qt::LeftButton);
      break;
  }
}

}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { QApplication::setStyle(QStyleFactory::create("Fusion")); }

  void windowSettings() {
    MainWindow window;
    QCOMPARE(window.windowTitle(), QString("Plakora_v21.0723a"));
    QCOMPARE(window.size(), QSize(384, 642));
    QCOMPARE(window.minimumSize(), window.maximumSize());
    const Qt::WindowFlags flags = window.windowFlags();
    QVERIFY(flags & Qt::WindowStaysOnTopHint);
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(!window.windowIcon().isNull());
    QCOMPARE(window.windowIcon().pixmap(64, 64).size(), QSize(64, 64));
    // Centred on the whole primary screen, outer size 390 × 670, truncated toward zero.
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    QCOMPARE(window.pos(), QPoint((screen.width() - 390) / 2, (screen.height() - 670) / 2));
  }

  // What the poster starts with follows the controls: device 1 and the amount in the box.
  void startStateOfTheControls() {
    MainWindow window;
    QCOMPARE(window.currentDeviceText(), QString("1号设备"));
    QCOMPARE(window.deviceCombo()->currentIndex(), 0);
    QCOMPARE(window.deviceLabel()->caption(), QString("1"));
    QCOMPARE(window.amountLabel()->caption(), window.amountEdit()->text());
    QVERIFY(window.control(ControlName::LoadPictureDialog) == nullptr);
  }

  // The controls under the poster as they look at start: texts, faces, colours and places,
  // against pixels this build drew with the offscreen platform on Debian 12 and that were
  // checked by eye (tests/app/reference/). Font engines differ between systems, and under Wine
  // the texts are Windows' own, so only there are they compared.
  void controlsLookAsTheirReference() {
    if (QGuiApplication::platformName() != "offscreen") {
      QSKIP("the reference pixels are of the offscreen platform");
    }
    MainWindow window;
    QVERIFY(ShowAndWaitForExposure(window));
    const QRect controls(0, kPosterHeight, 384, 642 - kPosterHeight);
    const QImage shown = Paint(&window).copy(controls);
    const QString path = PLAKORA_TEST_REFERENCES "/controls_at_start.png";
    const QImage reference = QImage(path).convertToFormat(QImage::Format_RGB32);
    // Antialiasing may move a level or two between builds of the font engine; a text, colour
    // or edge out of place moves far more.
    qsizetype differing = shown.width() * shown.height();
    if (reference.size() == shown.size()) {
      differing = 0;
      for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
          const QRgb a = shown.pixel(x, y);
          const QRgb b = reference.pixel(x, y);
          const int most = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                     std::abs(qBlue(a) - qBlue(b))});
          if (most > 32) ++differing;
        }
      }
    }
    const QString actual = QDir::current().filePath("controls_at_start.actual.png");
    if (differing > 0) shown.save(actual);
    QVERIFY2(differing == 0, qPrintable(QString("%1 pixels differ from %2; this build's are in %3")
                                            .arg(differing)
                                            .arg(path, actual)));
  }

  void zOrderAndParents() {
    MainWindow window;
    // The header strip lies over the base picture, the device digit over the amount.
    QCOMPARE(window.headerBox()->parentWidget(), &window);
    QCOMPARE(window.deviceLabel()->parentWidget(), window.headerBox());
    QCOMPARE(window.captionLabel()->parentWidget(), window.baseBox());
    const QObjectList top = window.children();
    QVERIFY(top.indexOf(window.headerBox()) > top.indexOf(window.baseBox()));
    QVERIFY(top.indexOf(window.baseBox()) > top.indexOf(window.control(ControlName::EditGroup)));
    const QObjectList header = window.headerBox()->children();
    QVERIFY(header.indexOf(window.deviceLabel()) > header.indexOf(window.amountLabel()));
  }

  void posterAreaAtStart() {
    MainWindow window;
    QVERIFY(ShowAndWaitForExposure(window));
    const QImage client = Paint(&window);
    // Red device digit over a background that blends with the header strip.
    QVERIFY(CountPixels(client, {24, 9, 48, 52}, IsRed) > 60);
    const QRgb labelCorner = client.pixel(25, 10);
    const QRgb headerBeside = client.pixel(22, 10);
    QVERIFY(std::abs(qRed(labelCorner) - qRed(headerBeside)) <= 6);
    QVERIFY(std::abs(qBlue(labelCorner) - qBlue(headerBeside)) <= 6);
    // Black amount before the header's own text; white caption on the base picture.
    QVERIFY(CountPixels(client, {178, 20, 40, 40}, IsDark) > 40);
    QVERIFY(CountPixels(client, {61, 390, 264, 32}, IsNearWhite) > 150);
    // Nothing of the header or the labels paints below the header strip's 80 rows except
    // the base picture: the caption stays inside its own box.
    QCOMPARE(CountPixels(client, {0, 520, 384, 16}, IsRed), 0);
  }

  void headerBoxEdgesShowButtonFace() {
    MainWindow window;
    QVERIFY(ShowAndWaitForExposure(window));
    const QImage header = Paint(window.headerBox());
    QCOMPARE(header.size(), QSize(390, 80));
    const QRgb face = qRgb(239, 239, 239);  // the default theme's, whatever the desktop's
    const auto isFace = [face](QRgb p) { return (p | 0xFF000000) == (face | 0xFF000000); };
    QCOMPARE(CountPixels(header, {387, 0, 3, 80}, isFace), 3 * 80);
    QCOMPARE(CountPixels(header, {0, 79, 387, 1}, isFace), 387);
    QCOMPARE(CountPixels(header, {0, 0, 20, 79}, isFace), 0);
  }

  void firstFocusAndTabCycle() {
    MainWindow window;
    QVERIFY(ShowAndWaitForActivation(window));
    QCOMPARE(QApplication::focusWidget(), window.generateButton());
    const QList<QWidget*> cycle = {window.deviceCombo(),       window.amountEdit(),
                                   window.loadPictureButton(), window.statusEdit(),
                                   window.previewButton(),     window.generateButton()};
    for (QWidget* expected : cycle) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), expected);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), window.previewButton());
  }

  void escapeClosesFromEveryControl_data() {
    QTest::addColumn<int>("control");
    QTest::newRow("button") << int(ControlName::GenerateButton);
    QTest::newRow("combo box") << int(ControlName::DeviceCombo);
    QTest::newRow("amount edit box") << int(ControlName::AmountEdit);
    QTest::newRow("status edit box") << int(ControlName::StatusEdit);
  }
  void escapeClosesFromEveryControl() {
    QFETCH(int, control);
    MainWindow window;
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QWidget* target = window.control(static_cast<ControlName>(control));
    target->setFocus();
    QTest::keyClick(target, Qt::Key_Escape);
    QTRY_VERIFY(!window.isVisible());
  }

  // Escape pressed where the keyboard is, while a pop-up or dialog of the window is open, closes
  // that one alone; the window keeps the amount typed into it.
  void escapeClosesOnlyThePopUpItWasPressedIn_data() {
    QTest::addColumn<int>("popUp");
    QTest::newRow("device list") << int(PopUp::DeviceList);
    QTest::newRow("amount box context menu") << int(PopUp::AmountContextMenu);
    // Offscreen the dialog is Qt's, of widgets. Windows' own is none a test can reach from
    // here: scripts/test-windows presses Escape in it.
    if (QGuiApplication::platformName() != "windows") {
      QTest::newRow("open-file dialog") << int(PopUp::OpenFileDialog);
    }
  }
  void escapeClosesOnlyThePopUpItWasPressedIn() {
    QFETCH(int, popUp);
    MainWindow window;
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    TypeAmount(window, "25");

    // Watches for the pop-up from the event loop, since the dialog's loop blocks the click.
    bool pressed = false;
    QPointer<QWidget> escapedIn;
    QTimer watcher;
    connect(&watcher, &QTimer::timeout, [&] {
      QWidget* shown = popUp == int(PopUp::OpenFileDialog) ? QApplication::activeModalWidget()
                                                           : QApplication::activePopupWidget();
      if (shown == nullptr || !shown->isVisible() || pressed) return;
      if (popUp == int(PopUp::OpenFileDialog) && !shown->isActiveWindow()) return;
      pressed = true;
      escapedIn = shown;
      // No receiver: the key goes where the keyboard's would, the pop-up or the active window.
      QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Escape);
    });
    // Only for a dialog Escape left open, which would hang the test: the test fails then.
    bool cutOff = false;
    QTimer::singleShot(60'000, &watcher, [&cutOff] {
      if (QWidget* modal = QApplication::activeModalWidget()) {
        cutOff = true;
        modal->close();
      }
    });
    watcher.start(20);
    OpenPopUp(window, static_cast<PopUp>(popUp));

    QTRY_VERIFY(pressed);
    QTRY_VERIFY(escapedIn.isNull() || !escapedIn->isVisible());
    QVERIFY(!cutOff);
    // Whatever the key posted on its way, the window has it before it is looked at.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QVERIFY(window.isVisible());
    QCOMPARE(window.amountEdit()->text(), QString("25"));
    QCOMPARE(window.amountLabel()->caption(), QString("25"));
  }

  void deviceListDropsDownBelowTheField() {
    MainWindow window;
    // High enough on the small offscreen screen for the list to have room below the field.
    window.move(0, -300);
    QVERIFY(ShowAndWaitForExposure(window));
    QComboBox* combo = window.deviceCombo();
    QTest::mouseClick(combo, Qt::LeftButton);
    QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
    const QWidget* list = QApplication::activePopupWidget();
    const QRect field(combo->mapToGlobal(QPoint(0, 0)), combo->size());
    QCOMPARE(list->geometry().left(), field.left());
    QVERIFY2(list->geometry().top() >= field.bottom(),
             qPrintable(QString("list at %1, field ends at %2")
                            .arg(list->geometry().top())
                            .arg(field.bottom())));
    // Plain rows of the font's standard item height plus one, all five in view.
    const int rowHeight = QFontMetrics(combo->font()).height() + 1;
    QAbstractItemView* view = combo->view();
    for (int row = 0; row < combo->count(); ++row) {
      const QRect item = view->visualRect(combo->model()->index(row, 0));
      QCOMPARE(item.height(), rowHeight);
      QVERIFY(view->viewport()->rect().contains(item));
    }
    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Escape);
    QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
    QVERIFY(window.isVisible());
  }

  // Faces the system lacks are replaced by installed ones; the heavy faces of the device digit
  // and the amount stay heavy.
  void substitutedFacesKeepTheirWeight() {
    if (QFontDatabase::hasFamily("方正粗黑宋简体")) QSKIP("this system has the window's own face");
    MainWindow window;
    QCOMPARE(window.deviceLabel()->font().weight(), QFont::Bold);
    QCOMPARE(window.amountLabel()->font().weight(), QFont::Bold);
    QCOMPARE(window.captionLabel()->font().weight(), QFont::Normal);
  }

  void enterClicksNothing() {
    MainWindow window;
    QVERIFY(ShowAndWaitForActivation(window));
    window.amountEdit()->setFocus();
    QTest::keyClick(window.amountEdit(), Qt::Key_Return);
    QCOMPARE(window.statusEdit()->text(), QString());
    QVERIFY(window.isVisible());
  }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
