// SPDX-License-Identifier: MIT
#include "qt_translations.h"

#include <QCoreApplication>
#include <QTranslator>

namespace plakora {

bool InstallQtTranslations() {
  // The translator is parented to the application, so it lives as long as the application does
  // once installed.
  auto* translator = new QTranslator(QCoreApplication::instance());
  if (translator->load(QStringLiteral(":/translations/qtbase_zh_CN.qm")) &&
      QCoreApplication::installTranslator(translator)) {
    return true;
  }
  // If the load or the install fails, the translator is deleted now; Qt's own dialogs then stay
  // untranslated and the caller sees false.
  delete translator;
  return false;
}

}  // namespace plakora
