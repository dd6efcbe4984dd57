// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

namespace plakora {

class MainWindow;

// The program's arguments as absolute paths, a relative one taken from `startFolder`, the
// folder the program was started in; empty arguments are left out.
QStringList ArgumentPaths(const QStringList& arguments, const QString& startFolder);

// What "Open with", a picture dropped on the program's icon or `plakora picture.jpg` hands
// over: the first of `paths` that names an existing file loads as if chosen in the open-file
// dialog, and the status line says that the others were ignored; when none does, it says why
// the first could not be loaded.
void OpenArgumentPicture(MainWindow& window, const QStringList& paths);

}  // namespace plakora
