// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace plakora {

class MainWindow;

// Gives the window's controls the Chinese names and descriptions screen readers speak. The
// device list is named by a label relation as well, since on Linux Qt names a combo box after
// its current item; the poster is an image.
void NameControlsForScreenReaders(MainWindow& window);

// "海报预览：" and the header's text, "1号设备10元付款码", as the poster now reads.
QString PosterAccessibleName(int device, const QString& amount);

// Names the poster after what it shows now.
void NamePosterForScreenReaders(MainWindow& window);

}  // namespace plakora
