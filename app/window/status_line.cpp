// SPDX-License-Identifier: MIT
#include "status_line.h"

#include <QAccessible>
#include <QLineEdit>

namespace plakora {
namespace {

// Dark enough to read on white.
constexpr QColor kWarningColour(200, 0, 0);

}  // namespace

StatusValue StatusOf(const PosterOutcome& outcome, bool copied) {
  // A copy without the picture is less than was asked for.
  const bool lessCopied = copied && outcome.image.isNull();
  const StatusKind kind = !outcome.written()                         ? StatusKind::Failure
                          : outcome.warning.isEmpty() && !lessCopied ? StatusKind::Done
                                                                     : StatusKind::Warning;
  return {kind, StatusLineText(outcome, copied)};
}

StatusLine::StatusLine(QLineEdit* line)
    : QObject(line), line_(line), normal_(line->palette().color(QPalette::Text)) {
  value_.text = line->text();
  connect(line, &QLineEdit::textEdited, this, [this](const QString& text) {
    value_ = {StatusKind::Done, text};
    showKind();
  });
  showKind();
}

void StatusLine::show(const StatusValue& value) {
  value_ = value;
  line_->setText(value.text);
  // A warning or a failure's reason comes last ("生成完毕 -> 1号设备10元，<warning>"): the box
  // shows the end of such a line, and the start of any other; the tooltip has it all.
  line_->setCursorPosition(value.kind == StatusKind::Done ? 0
                                                          : static_cast<int>(value.text.size()));
  showKind();
  // Screen readers speak a changed value (Windows' UI Automation passes it on).
  QAccessibleValueChangeEvent changed(line_, value.text);
  raiseForScreenReaders(&changed);
}

void StatusLine::showKind() {
  QPalette palette = line_->palette();
  palette.setColor(QPalette::Text, value_.kind == StatusKind::Done ? normal_ : kWarningColour);
  line_->setPalette(palette);
  line_->setToolTip(value_.text);
  // Read with the name: Linux's accessibility bridge passes a changed description on, where it
  // drops a changed value of an edit box.
  line_->setAccessibleDescription(value_.text);
}

}  // namespace plakora
