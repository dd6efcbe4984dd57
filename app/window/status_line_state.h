// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QObject>

class QLineEdit;

namespace plakora {

// Shows the state of the status line without changing its text, which the 144 px box shows
// only in part: red while it carries a warning or a failure, the box's own colour while it
// reports a poster written and nothing more; the whole text is always its tooltip.
class StatusLineState : public QObject {
  Q_OBJECT
 public:
  explicit StatusLineState(QLineEdit* line);

 private:
  void show(const QString& text);

  QLineEdit* line_;
  QColor normal_;
};

// "生成完毕 -> …元" and nothing after it: a poster written without a warning.
bool IsPlainSuccess(const QString& status);

}  // namespace plakora
