// SPDX-License-Identifier: MIT
#include "window_accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/controls/picture_box.h"
#include "main_window.h"
#include "poster/layout/header_text.h"

namespace plakora {
namespace {

// Qt asks this factory for each object. Only widgets of the PictureBox class get an interface,
// with the Graphic role. Returning nullptr leaves every other object to Qt's other factories.
QAccessibleInterface* PictureBoxAccessible(const QString& className, QObject* object) {
  if (className != QLatin1String(PictureBox::staticMetaObject.className()) ||
      !object->isWidgetType()) {
    return nullptr;
  }
  return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
}

}  // namespace

QString PosterAccessibleName(int device, const QString& amount) {
  return QStringLiteral("海报预览：") + HeaderText(device, amount);
}

void NameControlsForScreenReaders(MainWindow& window) {
  // A function-local static runs the installation once per process, however many windows are
  // named, so the factory is never added twice.
  static const bool factoryInstalled = [] {
    QAccessible::installFactory(PictureBoxAccessible);
    return true;
  }();
  Q_UNUSED(factoryInstalled);

  QComboBox* devices = window.deviceCombo();
  devices->setAccessibleName(QStringLiteral("设备"));
  devices->setAccessibleDescription(QStringLiteral("海报上的设备号"));
  // Never shown: the window has no room for it, and a screen reader needs none.
  auto* devicesLabel = new QLabel(QStringLiteral("设备"), devices->parentWidget());
  devicesLabel->hide();
  // The buddy gives the list a labelled-by relation whose text stays the same as the current item
  // changes.
  devicesLabel->setBuddy(devices);

  window.amountEdit()->setAccessibleName(QStringLiteral("金额"));
  window.amountEdit()->setAccessibleDescription(QStringLiteral("海报上的收款金额，单位元"));
  // Its description is its tooltip, the whole status, which the narrow box cuts short.
  window.statusEdit()->setAccessibleName(QStringLiteral("生成信息"));
  window.loadPictureButton()->setAccessibleDescription(
      QStringLiteral("选择带收款二维码的图片作海报底图"));
  window.previewButton()->setAccessibleDescription(
      QStringLiteral("打开海报文件夹和当前设备、金额的海报"));
  window.generateButton()->setAccessibleDescription(
      QStringLiteral("把海报存为图片，放在桌面的微信收款码海报文件夹"));
  const QString handOn = QStringLiteral("按 Ctrl+C 复制海报，或按住海报拖到别处");
  window.baseBox()->setAccessibleDescription(handOn);
  window.headerBox()->setAccessibleDescription(handOn);
  // This sets the poster names only for the current order. NamePosterForScreenReaders must run
  // again after a change of device or amount, since nothing here follows them.
  NamePosterForScreenReaders(window);
}

// Reads only the device and amount, without laying the poster out. The base box gets the prefixed
// preview name, and the header box the bare header text.
void NamePosterForScreenReaders(MainWindow& window) {
  const PosterOrder order = window.currentOrder();
  window.baseBox()->setAccessibleName(PosterAccessibleName(order.device, order.amount));
  window.headerBox()->setAccessibleName(HeaderText(order.device, order.amount));
}

}  // namespace plakora
