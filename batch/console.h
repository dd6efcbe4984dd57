// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace plakora::batch {

// Text for the user, written at once: to a Windows console as it is, whatever the console's
// code page; elsewhere, and to files and pipes, in the system's encoding.
void PrintOut(const QString& text);
void PrintError(const QString& text);

// True when standard error goes to a terminal, where progress lines are wanted.
bool StandardErrorIsTerminal();

}  // namespace plakora::batch
