// SPDX-License-Identifier: MIT
// What a picture's QR codes make of its posters: refused, warned about, or fine.
#pragma once

#include <QString>
#include <QStringList>

namespace plakora {

struct PictureCodes {
  // The codes every poster must keep readable: the WeChat Pay codes when the picture has any,
  // else all of them, each text once in reading order.
  QStringList expected;
  QString refusal;  // why the picture must never become a poster; empty when it may
  QString warning;  // what every poster of it is told first; empty when its codes are fine
};

// Judges the texts of a picture's codes (each once, in reading order); the first rule that
// matches decides: a paying code is refused; a WeChat Pay code is fine, and the posters keep it
// alone (several different ones are warned about); an unknown code is let be; another app's
// collection code, then a contact or group card, are warned about by name; no code read is
// warned about. Digits that may be a paying code are warned about wherever they are.
PictureCodes JudgePictureCodes(const QStringList& texts);

}  // namespace plakora
