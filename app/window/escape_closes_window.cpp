// SPDX-License-Identifier: MIT
#include "escape_closes_window.h"

#include <QKeyEvent>
#include <QTimer>

namespace plakora {

EscapeClosesWindow::EscapeClosesWindow(QWidget* window) : QObject(window), window_(window) {}

bool EscapeClosesWindow::belongsToWindow(QObject* object) const {
  // Pop-ups, menus and dialogs are windows of their own: Escape there closes only them.
  const auto* widget = qobject_cast<QWidget*>(object);
  return widget != nullptr && widget->window() == window_;
}

bool EscapeClosesWindow::eventFilter(QObject* watched, QEvent* event) {
  if (window_.isNull()) return false;
  const bool isEscape =
      event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape;
  if (!isEscape || !belongsToWindow(watched)) return false;
  // Closed once the key's handling is over, not from inside it.
  QTimer::singleShot(0, window_, [window = window_] {
    if (window) window->close();
  });
  event->accept();
  return true;
}

}  // namespace plakora
