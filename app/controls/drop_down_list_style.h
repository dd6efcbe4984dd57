// SPDX-License-Identifier: MIT
#pragma once

#include <QProxyStyle>

namespace plakora {

// The application's style, except that a combo box's list drops down below its field as a
// plain list, as on Windows, instead of popping up over the field as a menu.
class DropDownListStyle : public QProxyStyle {
  Q_OBJECT
 public:
  DropDownListStyle();

  int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                const QWidget* widget = nullptr,
                QStyleHintReturn* returnData = nullptr) const override;
};

}  // namespace plakora
