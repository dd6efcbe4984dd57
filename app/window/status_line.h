// SPDX-License-Identifier: MIT
#pragma once

#include <QAccessible>
#include <QColor>
#include <QObject>
#include <QString>

#include "poster/output/poster_outcome.h"

class QLineEdit;

namespace plakora {

// What the status line says, and of what kind: a poster written and nothing more, something
// to heed, or something that failed.
enum class StatusKind { Done, Warning, Failure };

struct StatusValue {
  StatusKind kind = StatusKind::Done;
  QString text;
};

// "生成完毕 -> …" (or "已复制 -> …") or "生成失败 -> …" for a poster, its kind from the outcome.
StatusValue StatusOf(const PosterOutcome& outcome, bool copied = false);

// The status line shows a value the window sets, red unless the kind is Done: a done line from
// its start, a warning or a failure from its end, where its reason stands; the whole text is its
// tooltip and accessible description, since the 144 px box shows only part of it. Text the user
// types into the box is theirs and shows plain.
class StatusLine : public QObject {
  Q_OBJECT
 public:
  explicit StatusLine(QLineEdit* line);

  void show(const StatusValue& value);
  // What the line says: the value last shown, or what the user typed over it.
  const StatusValue& value() const { return value_; }

  // Where a new value's event for screen readers goes. Qt passes events on only while a screen
  // reader listens, which no platform without a desktop has: tests put their own hook here.
  using AccessibilityUpdate = void (*)(QAccessibleEvent* event);
  static inline AccessibilityUpdate raiseForScreenReaders = QAccessible::updateAccessibility;

 private:
  void showKind();

  QLineEdit* line_;
  QColor normal_;
  StatusValue value_;
};

}  // namespace plakora
