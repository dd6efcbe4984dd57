// SPDX-License-Identifier: MIT
#include "font_table.h"

#include <QFontDatabase>
#include <QStringList>
#include <array>

#include "embedded_faces.h"
#include "platform_features.h"

namespace plakora {
namespace {

struct StoredFont {
  const char* face;  // UTF-8; empty: the system chooses
  int pixelHeight;   // character (em) height
};

struct FaceSubstitute {
  const char* face;
  const char* installedFace;
  QFont::Weight weight;  // the substitute's weight standing in for the face's own heaviness
};

// Faces of the window that other systems rarely have. Add new entries at the bottom.
constexpr FaceSubstitute kSubstitutes[] = {
    {"@方正粗黑宋简体", "Noto Serif CJK SC", QFont::Bold},
    {"方正粗黑宋简体", "Noto Serif CJK SC", QFont::Bold},
    {"微软雅黑", "Noto Sans CJK SC", QFont::Normal},
    {"宋体", "Noto Sans CJK SC", QFont::Normal},
};

// The default GUI font of a Chinese system: 宋体, 9 points at 96 dpi.
constexpr StoredFont kDefaultGui{"宋体", 12};

StoredFont Stored(FontName name) {
  switch (name) {
    case FontName::LargeControlText:
      return {"", 24};
    case FontName::DeviceDigit:
      return {"@方正粗黑宋简体", 67};
    case FontName::AmountFigure:
      return {"@方正粗黑宋简体", 37};
    case FontName::Caption:
      return {"微软雅黑", 24};
    case FontName::DefaultGui:
      break;
  }
  return kDefaultGui;
}

// The faces a font asks for and the weight that goes with them.
struct ChosenFaces {
  QStringList families;
  QFont::Weight weight = QFont::Normal;
};

ChosenFaces ChooseFaces(FontName name) {
  const QString face = QString::fromUtf8(Stored(name).face);
  ChosenFaces chosen;
  // '@' asks for the vertical-writing variant; horizontal captions use the face itself.
  const QString family = face.startsWith(u'@') ? face.mid(1) : face;
  if (!family.isEmpty() && QFontDatabase::hasFamily(family)) {
    chosen.families << family;
  } else {
    for (const FaceSubstitute& s : kSubstitutes) {
      if (face == QString::fromUtf8(s.face)) {
        const QString installedFace = QString::fromUtf8(s.installedFace);
        chosen.families << EmbeddedFamilies(installedFace) << installedFace;
        chosen.weight = s.weight;
        break;
      }
    }
  }
  // CJK glyphs must come from a CJK face whatever face leads.
  chosen.families << QStringLiteral("Noto Sans CJK SC");
  return chosen;
}

}  // namespace

QFont MakeFont(FontName name) {
  // Chosen once: asking the font database costs a fontconfig lookup, and every poster makes
  // its fonts afresh.
  static const auto kChosen = [] {
    std::array<ChosenFaces, kFontNameCount> chosen;
    for (std::size_t font = 0; font < kFontNameCount; ++font)
      chosen.at(font) = ChooseFaces(static_cast<FontName>(font));
    return chosen;
  }();
  const ChosenFaces& chosen = kChosen.at(static_cast<std::size_t>(name));
  QFont font;
  font.setFamilies(chosen.families);
  font.setPixelSize(Stored(name).pixelHeight);
  font.setWeight(chosen.weight);
  font.setStyleStrategy(QFont::PreferAntialias);
  // As at 100 %, whatever the display's scale, so that the posters do not depend on it.
  font.setHintingPreference(PLAKORA_TEXT_HINTING);
  return font;
}

}  // namespace plakora
