// SPDX-License-Identifier: MIT
#pragma once

namespace plakora {

// Memory may run out on any thread, but only the GUI thread may show the report. A worker
// thread that runs out raises a flag, wakes the GUI thread and gets std::bad_alloc, which
// gives back what it held on the way out; should nothing catch it, the thread stops there
// instead of ending the process. The GUI thread picks the flag up from its event loop and
// reports it. Either way the process ends with kFatalExitCode.

// Installs the new-handler and the terminate handler this takes; call before anything else.
void InstallOutOfMemoryHandlers();

// Readies the report while memory is plentiful: the message, and a reserve block that is
// freed just before the report is shown. Call once on the GUI thread, after the application
// object exists and before any worker thread starts.
void PrepareOutOfMemoryReport();

}  // namespace plakora
