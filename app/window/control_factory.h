// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

#include "poster/layout/control_description.h"

namespace plakora {

// Makes the widget for one described control, placed, styled and captioned, as a hidden
// child of `parent`. The common dialog is no widget: it gives nullptr.
QWidget* CreateControl(const ControlDescription& description, QWidget* parent);

}  // namespace plakora
