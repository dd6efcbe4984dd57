// SPDX-License-Identifier: MIT
#pragma once

namespace plakora {

// Makes Qt's own texts (file dialog, edit box menus, standard buttons) Chinese like the rest
// of the window, from the translations built into the program. Call once the application
// object exists. False when they could not be loaded.
bool InstallQtTranslations();

}  // namespace plakora
