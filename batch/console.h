// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace plakora::batch {

// Text for the user, in the system's encoding, written at once.
void PrintOut(const QString& text);
void PrintError(const QString& text);

// True when standard error goes to a terminal, where progress lines are wanted.
bool StandardErrorIsTerminal();

}  // namespace plakora::batch
