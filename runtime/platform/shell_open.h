// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace plakora {

// Opens files and folders with their default programs. An interface, so that flows can be
// tested without starting programs.
class Shell {
 public:
  virtual ~Shell() = default;
  // False when the desktop could not open the path.
  virtual bool open(const QString& path) = 0;
};

// The desktop's own shell.
class DesktopShell : public Shell {
 public:
  bool open(const QString& path) override;
};

}  // namespace plakora
