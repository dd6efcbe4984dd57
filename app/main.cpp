// SPDX-License-Identifier: MIT
#include "app/start_program.h"

// StartProgram never returns; it ends the process itself with the event loop's exit code.
int main(int argc, char** argv) { plakora::StartProgram(argc, argv); }
