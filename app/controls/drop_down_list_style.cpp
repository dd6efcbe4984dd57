// SPDX-License-Identifier: MIT
#include "drop_down_list_style.h"

#include <QApplication>
#include <QStyleFactory>

namespace plakora {

// A proxy without a base would take the desktop's style, not the one the application set.
DropDownListStyle::DropDownListStyle()
    : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

int DropDownListStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                                 QStyleHintReturn* returnData) const {
  if (hint == SH_ComboBox_Popup) return 0;
  return QProxyStyle::styleHint(hint, option, widget, returnData);
}

}  // namespace plakora
