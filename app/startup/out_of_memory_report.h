// SPDX-License-Identifier: MIT
#pragma once

namespace plakora {

// Memory may run out on any thread, but only the GUI thread may show the report. A worker
// thread that runs out raises a flag, wakes the GUI thread and gets std::bad_alloc; the GUI
// thread picks the flag up from its event loop and reports it. Either way the process ends
// with kFatalExitCode.

// The new-handler; install it with std::set_new_handler before anything else runs.
void HandleOutOfMemory();

// Readies the report while memory is plentiful: the message, and a reserve block that is
// freed just before the report is shown. Call once on the GUI thread, after the application
// object exists and before any worker thread starts.
void PrepareOutOfMemoryReport();

}  // namespace plakora
