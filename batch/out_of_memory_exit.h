// SPDX-License-Identifier: MIT
#pragma once

namespace plakora::batch {

// plakora-batch runs out of memory on its pool's threads as well as on the main one, and shows
// no message box: whichever thread runs out first writes the fatal error to standard error and
// ends the process with kFatalExitCode; any other waits for that. The message is made here,
// while memory is plentiful, since nothing can be allocated once it has run out.
void InstallOutOfMemoryExit();

}  // namespace plakora::batch
