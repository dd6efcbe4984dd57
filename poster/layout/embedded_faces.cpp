// SPDX-License-Identifier: MIT
#include "embedded_faces.h"

#include <QFontDatabase>
#include <QHash>

namespace plakora {
namespace {

struct EmbeddedFace {
  const char* face;      // the open-licence face the subset was cut from
  const char* resource;  // written by scripts/make-font-subsets
};

constexpr EmbeddedFace kEmbedded[] = {
    {"Noto Serif CJK SC", ":/fonts/plakora_serif_cjk_sc_bold.otf"},
    {"Noto Sans CJK SC", ":/fonts/plakora_sans_cjk_sc.otf"},
};

// Registers each subset named in the table. A resource that fails to load gives a negative id and
// is left out, so its face gets no entry here.
QHash<QString, QStringList> RegisterEmbeddedFaces() {
  QHash<QString, QStringList> families;
  for (const EmbeddedFace& embedded : kEmbedded) {
    const int id = QFontDatabase::addApplicationFont(QString::fromUtf8(embedded.resource));
    if (id >= 0)
      families.insert(QString::fromUtf8(embedded.face), QFontDatabase::applicationFontFamilies(id));
  }
  return families;
}

}  // namespace

QStringList EmbeddedFamilies(const QString& face) {
  // A function-local static, so registration runs once, on the first call. Every later call reads
  // the same table.
  static const QHash<QString, QStringList> families = RegisterEmbeddedFaces();
  // value() returns an empty list for a face that has no entry, including one whose resource
  // failed to register.
  return families.value(face);
}

}  // namespace plakora
