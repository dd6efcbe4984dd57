// SPDX-License-Identifier: MIT
#include "status_line_state.h"

#include <QLineEdit>

namespace plakora {
namespace {

// Dark enough to read on white.
constexpr QColor kWarningColour(200, 0, 0);

}  // namespace

// Both ends must match: "生成完毕 -> …元" passes, while the same line with a warning after 元 no longer
// ends in 元 and turns red, as does any failure.
bool IsPlainSuccess(const QString& status) {
  return status.startsWith(QStringLiteral("生成完毕 -> ")) && status.endsWith(u'元');
}

StatusLineState::StatusLineState(QLineEdit* line)
    : QObject(line), line_(line), normal_(line->palette().color(QPalette::Text)) {
  // textChanged fires for setText as well as for typing, so every change is recoloured. The call
  // below covers text set before this object existed.
  connect(line, &QLineEdit::textChanged, this, &StatusLineState::show);
  show(line->text());
}

void StatusLineState::show(const QString& text) {
  QPalette palette = line_->palette();
  palette.setColor(QPalette::Text, IsPlainSuccess(text) ? normal_ : kWarningColour);
  line_->setPalette(palette);
  line_->setToolTip(text);
}

}  // namespace plakora
