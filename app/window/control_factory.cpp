// SPDX-License-Identifier: MIT
#include "control_factory.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

#include "app/controls/background_label.h"
#include "app/controls/drop_down_list_style.h"
#include "app/controls/picture_box.h"
#include "app/controls/transparent_label.h"
#include "poster/layout/font_table.h"
#include "poster/layout/poster_layout.h"

namespace plakora {
namespace {

// A nullptr text becomes a null QString, so the control starts with an empty caption.
QString Text(const ControlDescription& d) { return d.text ? QString::fromUtf8(d.text) : QString(); }

void SetColours(QWidget* widget, const ControlDescription& d, QPalette::ColorRole textRole,
                QPalette::ColorRole backgroundRole) {
  // Starting from the widget's own palette keeps every role not set here; ResolveColour turns a
  // button-face setting into the system colour.
  QPalette palette = widget->palette();
  palette.setColor(textRole, ResolveColour(d.textColour));
  palette.setColor(backgroundRole, ResolveColour(d.background));
  widget->setPalette(palette);
}

// Every maker sets the font before any text, so that no text is laid out twice.

QWidget* MakeEditBox(const ControlDescription& d, const QFont& font, QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setFont(font);
  edit->setText(Text(d));
  edit->setAlignment(d.alignment);
  SetColours(edit, d, QPalette::Text, QPalette::Base);
  return edit;
}

QWidget* MakeComboBox(const ControlDescription& d, const QFont& font, QWidget* parent) {
  auto* combo = new QComboBox(parent);
  auto* style = new DropDownListStyle;
  // Parented to the combo box so that it is deleted with it; setStyle does not take ownership.
  style->setParent(combo);
  combo->setStyle(style);
  combo->setFont(font);
  // List rows are the font's standard item height plus one pixel.
  const QSize row(0, QFontMetrics(font).height() + 1);
  for (const char* item : d.items) {
    combo->addItem(QString::fromUtf8(item));
    // The height goes on each item as its size hint; count() - 1 is the row just added.
    combo->setItemData(combo->count() - 1, row, Qt::SizeHintRole);
  }
  combo->setCurrentIndex(0);
  // As many visible rows as items, so the drop-down shows the whole list without scrolling: five
  // items, five rows.
  combo->setMaxVisibleItems(static_cast<int>(d.items.size()));
  SetColours(combo, d, QPalette::Text, QPalette::Base);
  return combo;
}

QWidget* MakeGroupBox(const ControlDescription& d, const QFont& font, QWidget* parent) {
  auto* group = new QGroupBox(parent);
  group->setFont(font);
  group->setTitle(Text(d));
  group->setAlignment(Qt::AlignLeft);
  SetColours(group, d, QPalette::WindowText, QPalette::Window);
  // Without this, a child widget does not paint its Window colour and the parent shows through.
  group->setAutoFillBackground(true);
  return group;
}

QWidget* MakeButton(const ControlDescription& d, const QFont& font, QWidget* parent) {
  auto* button = new QPushButton(parent);
  button->setFont(font);
  button->setText(Text(d));
  // Neither default nor auto-default, so Enter pressed in the window does not click it.
  button->setAutoDefault(false);
  button->setDefault(false);
  return button;
}

}  // namespace

QWidget* CreateControl(const ControlDescription& d, QWidget* parent) {
  const QFont font = MakeFont(d.font);
  QWidget* widget = nullptr;
  switch (d.kind) {
    // Returns before the shared setup below, so the dialog gets no name, geometry or focus policy;
    // callers must test for nullptr.
    case ControlKind::CommonDialog:
      return nullptr;
    case ControlKind::Button:
      widget = MakeButton(d, font, parent);
      break;
    case ControlKind::EditBox:
      widget = MakeEditBox(d, font, parent);
      break;
    case ControlKind::ComboBox:
      widget = MakeComboBox(d, font, parent);
      break;
    case ControlKind::GroupBox:
      widget = MakeGroupBox(d, font, parent);
      break;
    case ControlKind::PictureBox:
      // A picture box takes only the background colour; the text colour is unused.
      widget = new PictureBox(d.pictureMode, ResolveColour(d.background), parent);
      widget->setFont(font);
      break;
    case ControlKind::Label: {
      auto* label = new BackgroundLabel(ResolveColour(d.textColour), ResolveColour(d.background),
                                        d.alignment, parent);
      label->setFont(font);
      label->setCaption(Text(d));
      widget = label;
      break;
    }
    case ControlKind::TransparentLabel: {
      auto* label = new TransparentLabel(ResolveColour(d.textColour), d.alignment, parent);
      label->setFont(font);
      label->setCaption(Text(d));
      widget = label;
      break;
    }
  }
  // The switch covers every ControlKind, so widget is set by this point.
  widget->setObjectName(QString::fromUtf8(d.name));
  widget->setGeometry(d.geometry);
  // Tab stops take focus by Tab and by click; other controls never take it.
  widget->setFocusPolicy(d.tabStop ? Qt::StrongFocus : Qt::NoFocus);
  // Left hidden so the caller can show the controls once the whole tree exists.
  widget->setVisible(false);
  return widget;
}

}  // namespace plakora
