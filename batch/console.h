// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>

namespace plakora::batch {

// Text for the user, written at once: to a Windows console as it is, whatever the console's
// code page; elsewhere, and to files and pipes, in the system's encoding, or on a Windows whose
// ANSI code page has no Chinese in UTF-8 (a file starting with a byte-order mark).
void PrintOut(const QString& text);
void PrintError(const QString& text);

// Text for standard error made ready while memory is plentiful, for when it has run out:
// write() allocates nothing.
class PreparedError {
 public:
  explicit PreparedError(const QString& text);
  void write() const;

 private:
  QString text_;      // for a Windows console, in UTF-16
  QByteArray bytes_;  // elsewhere, in the system's encoding
};

// True when standard error goes to a terminal, where progress lines are wanted.
bool StandardErrorIsTerminal();

}  // namespace plakora::batch
