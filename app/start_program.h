// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <memory>

namespace plakora {

class MainWindow;
using WindowFactory = std::function<std::unique_ptr<MainWindow>()>;

// Starts the application: sets up the run time, shows the main window (made by `makeWindow`,
// or the standard one), runs the event loop until the window is closed and ends the process
// with the loop's exit code, 0, whatever work other threads still have under way.
[[noreturn]] void StartProgram(int argc, char** argv, const WindowFactory& makeWindow = {});

}  // namespace plakora
