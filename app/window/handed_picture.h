// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class QMimeData;

namespace plakora {

class MainWindow;

// Why picture data larger than a picture file may be is refused.
inline constexpr char kPictureDataTooLarge[] = "图片数据太大";

// True when `mime` holds a picture file (a local file that is no folder) or encoded picture
// data; a folder, a web link or text alone is none. Reads no data.
bool HoldsPicture(const QMimeData& mime);

// True when `mime` holds text of its own: not merely the links of the files it holds, which a
// file manager offers as text too, nor other file links ("file:///…").
bool HoldsTextOfItsOwn(const QMimeData& mime);

// Loads what `mime` holds, as a file manager or a chat program hands it over: its first picture
// file as if chosen in the open-file dialog, the status line saying that the rest were left
// alone; failing that, its picture data, called `dataName` in the status line. False when it
// holds no picture.
bool OpenHandedPicture(MainWindow& window, const QMimeData& mime, const QString& dataName);

}  // namespace plakora
