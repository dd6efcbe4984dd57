// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <QWidget>
#include <optional>

namespace plakora {

// A label that paints no background: whatever lies beneath it stays visible. Qt composes the
// parent's painting under it on every update, so a shorter caption leaves no trace of a
// longer one.
class TransparentLabel : public QWidget {
  Q_OBJECT
 public:
  TransparentLabel(const QColor& textColour, Qt::Alignment alignment, QWidget* parent = nullptr);

  void setCaption(const QString& caption);
  QString caption() const { return caption_; }

  // From now on a caption whose ink would run past the label is drawn at the largest size,
  // not below `minimumPixelSize`, at which it lies inside; one that fits is drawn as it is.
  void shrinkCaptionsToFit(int minimumPixelSize);
  // False when the caption does not lie inside the label even at the smallest size allowed.
  bool captionFits() const { return captionFont_.has_value(); }

  // A caption that does not fit the label at its font's size may first widen the label up to
  // `room` (in the parent's coordinates, centred on the label), and only shrinks if that is
  // not enough. Captions that fit stay where they are.
  void growSidewaysInto(const QRect& room);

  // A dark halo around the caption's letters, for light pictures beneath it.
  void setHalo(bool halo);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void fitCaption();

  QString caption_;
  QColor textColour_;
  Qt::Alignment alignment_;
  int minimumPixelSize_ = 0;          // 0: captions are drawn in the label's font, cut at its edges
  std::optional<QFont> captionFont_;  // the font the caption is drawn in, when it fits
  QRect home_;                        // the label's own geometry, when it may grow
  QRect room_;                        // how far it may grow
  bool halo_ = false;
};

}  // namespace plakora
