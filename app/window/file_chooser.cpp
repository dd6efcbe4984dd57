// SPDX-License-Identifier: MIT
#include "file_chooser.h"

#include <QFileDialog>

#include "runtime/platform/pictures_folder.h"

namespace plakora {

QString DialogFileChooser::chooseFileToOpen(QWidget* parent, const QString& previous) {
  QFileDialog dialog(parent);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setOption(QFileDialog::ReadOnly, false);
  // The first time in the user's pictures, never the folder the program was started from.
  if (previous.isEmpty()) {
    dialog.setDirectory(GetPicturesFolder());
  } else {
    dialog.selectFile(previous);
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().constFirst();
}

}  // namespace plakora
