// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

class QLineEdit;
class QPoint;

namespace plakora {

class MainWindow;

// Takes a picture dropped anywhere on the window, or pasted with Ctrl+V or Shift+Insert, and
// loads it as OpenHandedPicture does. In an edit box the keys and the menu's 粘贴 paste text
// when the clipboard holds text of its own, and a picture or a file otherwise: a file's link is
// never typed into the amount. A drag that holds no picture is refused before the drop; text
// dragged into an edit box stays the box's own.
class PictureDropAndPaste : public QObject {
  Q_OBJECT
 public:
  explicit PictureDropAndPaste(MainWindow* window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void showEditBoxMenu(QLineEdit& editBox, const QPoint& at);
  void paste();

  MainWindow* window_;
};

}  // namespace plakora
