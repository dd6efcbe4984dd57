// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

namespace plakora {

class MainWindow;

// Takes a picture dropped anywhere on the window, or pasted with Ctrl+V or Shift+Insert while
// the focus is not in an edit box, and loads it as OpenHandedPicture does. A drag that holds no
// picture is refused before the drop; text dragged into an edit box stays the box's own.
class PictureDropAndPaste : public QObject {
  Q_OBJECT
 public:
  explicit PictureDropAndPaste(MainWindow* window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void paste();

  MainWindow* window_;
};

}  // namespace plakora
