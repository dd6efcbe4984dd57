// SPDX-License-Identifier: MIT
#pragma once

#include <QStringList>

namespace plakora {

// The open-licence faces that stand in for the window's Windows-only faces travel with the
// program as subsets (the glyphs of the window's texts, digits and amount characters), so
// posters look alike on every machine whatever fonts it has. The family of the embedded
// subset of `face`, registered on first use; empty when none is embedded.
QStringList EmbeddedFamilies(const QString& face);

}  // namespace plakora
