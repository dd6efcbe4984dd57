// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

namespace plakora {

// The program's arguments after its name, as the user typed them, Chinese file names too: on
// Windows read as UTF-16 from the system, since argv holds only what the ANSI code page can say.
QStringList CommandLineArguments(int argc, char** argv);

}  // namespace plakora
