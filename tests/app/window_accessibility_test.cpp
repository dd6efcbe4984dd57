// SPDX-License-Identifier: MIT
// What a screen reader learns of the window: a Chinese name and role for every control, and an
// event when the status line changes.
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

#include "app/controls/picture_box.h"
#include "app/window/main_window.h"
#include "app/window/status_line.h"
#include "app_test_support.h"

using namespace plakora;
using namespace plakora::test;

namespace {

QTemporaryDir* home = nullptr;

QAccessibleInterface* Accessible(QObject* object) {
  return QAccessible::queryAccessibleInterface(object);
}

// The objects of the events Qt raised for screen readers, by kind, since Recording began.
struct RaisedEvent {
  QObject* object;
  QAccessible::Event type;
  QVariant value;
};
QList<RaisedEvent>* raised = nullptr;

void Record(QAccessibleEvent* event) {
  if (raised == nullptr) return;
  QVariant value;
  if (event->type() == QAccessible::ValueChanged) {
    value = static_cast<QAccessibleValueChangeEvent*>(event)->value();
  }
  raised->append({event->object(), event->type(), value});
}

}  // namespace

class WindowAccessibilityTest : public QObject {
  Q_OBJECT

 private slots:
  void everyControlHasANameAndARole_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("described");
    QTest::newRow("amount") << "amount" << int(QAccessible::EditableText) << "金额" << true;
    QTest::newRow("status") << "status" << int(QAccessible::EditableText) << "生成信息" << false;
    QTest::newRow("load") << "load" << int(QAccessible::Button) << "载入图片" << true;
    QTest::newRow("preview") << "preview" << int(QAccessible::Button) << "预览" << true;
    QTest::newRow("generate") << "generate" << int(QAccessible::Button) << "生成图片" << true;
    QTest::newRow("poster") << "poster" << int(QAccessible::Graphic)
                            << "海报预览：1号设备10元付款码" << true;
  }

  void everyControlHasANameAndARole() {
    QFETCH(QString, control);
    QFETCH(int, role);
    QFETCH(QString, name);
    QFETCH(bool, described);
    MainWindow window;
    QVERIFY(ShowAndWaitForExposure(window));
    const QHash<QString, QWidget*> controls = {
        {"amount", window.amountEdit()},       {"status", window.statusEdit()},
        {"load", window.loadPictureButton()},  {"preview", window.previewButton()},
        {"generate", window.generateButton()}, {"poster", window.baseBox()}};
    QWidget* widget = controls.value(control);
    QAccessibleInterface* accessible = Accessible(widget);
    QVERIFY(accessible != nullptr);
    QCOMPARE(int(accessible->role()), role);
    QCOMPARE(accessible->text(QAccessible::Name), name);
    QCOMPARE(!accessible->text(QAccessible::Description).isEmpty(), described);
  }

  // Qt names a combo box after its current item on Linux; a label names the list everywhere.
  void theDeviceListIsNamedByALabel() {
    MainWindow window;
    QVERIFY(ShowAndWaitForExposure(window));
    QAccessibleInterface* list = Accessible(window.deviceCombo());
    QCOMPARE(list->role(), QAccessible::ComboBox);
    const auto labels = list->relations(QAccessible::Label);
    QCOMPARE(labels.size(), 1);
    QCOMPARE(labels.front().first->text(QAccessible::Name), QString("设备"));
    QVERIFY(!list->text(QAccessible::Description).isEmpty());
  }

  // The poster's name follows the device picked and the amount typed, by keyboard.
  void thePosterIsNamedAfterWhatItShows() {
    MainWindow window;
    QVERIFY(ShowAndWaitForActivation(window));
    TypeAmount(window, "25");
    window.deviceCombo()->setFocus();
    QTest::keyClick(window.deviceCombo(), Qt::Key_Down);
    QTest::keyClick(window.deviceCombo(), Qt::Key_Down);
    QTRY_COMPARE(window.currentDeviceText(), QString("3号设备"));
    QCOMPARE(Accessible(window.baseBox())->text(QAccessible::Name),
             QString("海报预览：3号设备25元付款码"));
  }

  // A new status is what a screen reader reads from the status line, its description too, and
  // a changed value on it is raised with the new text. Qt passes the event on only while a
  // screen reader listens, which no test platform here has: the test takes it where the status
  // line raises it, and scripts/check-accessibility hears it on Linux's accessibility bus.
  void aNewStatusIsAnnounced() {
    MainWindow window;
    QVERIFY(ShowAndWaitForActivation(window));
    QList<RaisedEvent> events;
    raised = &events;
    const StatusLine::AccessibilityUpdate before = StatusLine::raiseForScreenReaders;
    StatusLine::raiseForScreenReaders = Record;
    const auto restore = qScopeGuard([before] {
      StatusLine::raiseForScreenReaders = before;
      raised = nullptr;
    });
    QTest::keyClick(window.deviceCombo(), Qt::Key_C, Qt::ControlModifier);
    QVERIFY(WaitUntilIdle(window));
    const QString status = window.statusEdit()->text();
    QVERIFY2(status.startsWith("已复制 -> "), qPrintable(status));
    QAccessibleInterface* line = Accessible(window.statusEdit());
    QCOMPARE(line->text(QAccessible::Value), status);
    QCOMPARE(line->text(QAccessible::Description), status);
    QVERIFY(std::any_of(events.begin(), events.end(), [&](const RaisedEvent& e) {
      return e.object == window.statusEdit() && e.type == QAccessible::ValueChanged &&
             e.value.toString() == status;
    }));
  }
};

int main(int argc, char** argv) {
  return ExecInTemporaryHome<WindowAccessibilityTest>(argc, argv, home);
}

#include "window_accessibility_test.moc"
