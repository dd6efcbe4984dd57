// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace plakora {

// Qt's FreeType engines keep the glyphs they loaded, so that a large glyph draws after what its
// thread drew before, and print posters would differ from run to run. With this variable set,
// engines load each glyph afresh, at no cost a run can measure.
inline constexpr char kFreshGlyphsVariable[] = "QT_NO_FT_CACHE";

namespace detail {
// Whether the user's environment had the variable before the program set it.
inline bool& UserAskedForFreshGlyphs() {
  static bool asked = false;
  return asked;
}
}  // namespace detail

// Sets the variable for this process. Called where each program that draws posters starts,
// while it has one thread, before any text is drawn.
inline void LoadGlyphsAfresh() {
  detail::UserAskedForFreshGlyphs() = qEnvironmentVariableIsSet(kFreshGlyphsVariable);
  qputenv(kFreshGlyphsVariable, "1");
}

// Runs `start` with the user's environment as to the variable, so that a program it starts (the
// viewer 预览 opens) does not inherit this program's own setting.
template <class Start>
auto WithUsersGlyphSetting(Start start) {
  const bool ours =
      qEnvironmentVariableIsSet(kFreshGlyphsVariable) && !detail::UserAskedForFreshGlyphs();
  if (ours) qunsetenv(kFreshGlyphsVariable);
  const auto result = start();
  if (ours) qputenv(kFreshGlyphsVariable, "1");
  return result;
}

}  // namespace plakora
