// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <QWidget>
#include <optional>

namespace plakora {

// A label that paints no background: whatever lies beneath it stays visible. Qt composes the
// parent's painting under it on every update, so a shorter caption leaves no trace of a
// longer one, and moving it repaints what it leaves.
class TransparentLabel : public QWidget {
  Q_OBJECT
 public:
  TransparentLabel(const QColor& textColour, Qt::Alignment alignment, QWidget* parent = nullptr);

  void setCaption(const QString& caption);
  QString caption() const { return caption_; }
  Qt::Alignment alignment() const { return alignment_; }

  // The caption in `font` rather than the label's own.
  void setCaptionFont(const QFont& font);

  // A dark halo around the caption's letters, for light pictures beneath it.
  void setHalo(bool halo);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString caption_;
  QColor textColour_;
  Qt::Alignment alignment_;
  std::optional<QFont> captionFont_;
  bool halo_ = false;
};

}  // namespace plakora
