// SPDX-License-Identifier: MIT
#include "runtime/picture/jpeg_error_trap.h"

namespace plakora {
namespace {

// This cast holds because manager is the trap's first member and err points at it.
JpegErrorTrap& TrapOf(j_common_ptr codec) { return *reinterpret_cast<JpegErrorTrap*>(codec->err); }

void IgnoreMessage(j_common_ptr) {}

}  // namespace

void FailJpeg(j_common_ptr codec) {
  // The message is formatted into the trap before the jump, so the caller can still read it once
  // setjmp returns.
  codec->err->format_message(codec, TrapOf(codec).message);
  std::longjmp(TrapOf(codec).jump, 1);
}

jpeg_error_mgr* ArmJpegErrorTrap(JpegErrorTrap& trap) {
  jpeg_error_mgr* manager = jpeg_std_error(&trap.manager);
  manager->error_exit = FailJpeg;
  manager->output_message = IgnoreMessage;
  trap.message[0] = '\0';
  return manager;
}

}  // namespace plakora
