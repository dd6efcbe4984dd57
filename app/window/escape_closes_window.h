// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace plakora {

// Turns every Escape key press on a window's own controls into a close request for the window.
// Pop-ups, menus and dialogs of the window are left to close themselves. Install on the
// application.
class EscapeClosesWindow : public QObject {
  Q_OBJECT
 public:
  explicit EscapeClosesWindow(QWidget* window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool belongsToWindow(QObject* object) const;
  QPointer<QWidget> window_;
};

}  // namespace plakora
