// SPDX-License-Identifier: MIT
#include "picture_codes.h"

#include "qr_code_kind.h"

namespace plakora {
namespace {

// The texts of `kind`, and the names of their kinds, each once.
struct KindFound {
  QStringList texts;
  QStringList names;
};

struct ClassedCode {
  QString text;
  QrCodeClass code;
};

KindFound Find(const QList<ClassedCode>& classed, QrCodeKind kind) {
  KindFound found;
  for (const ClassedCode& each : classed) {
    if (each.code.kind != kind) continue;
    found.texts.append(each.text);
    if (!found.names.contains(each.code.name)) found.names.append(each.code.name);
  }
  return found;
}

}  // namespace

PictureCodes JudgePictureCodes(const QStringList& texts) {
  PictureCodes codes{texts, {}, {}};
  if (texts.isEmpty()) {
    // None read is not none there: a code cut off by the picture's edge, or torn, shows to the
    // merchant's eye and to no reader.
    codes.warning = QStringLiteral("图片中未识别到二维码");
    return codes;
  }
  QList<ClassedCode> classed;
  for (const QString& text : texts) classed.append({text, ClassifyQrCode(text)});
  if (!Find(classed, QrCodeKind::PayingCode).texts.isEmpty()) {
    // Printed, it hands the merchant's own wallet to whoever scans it.
    codes.refusal = QStringLiteral("这是顾客付钱用的付款码，不是收款码，请勿给他人看");
    return codes;
  }
  const bool maybePaying = !Find(classed, QrCodeKind::MaybePayingCode).texts.isEmpty();
  if (maybePaying) codes.warning = QStringLiteral("图片中可能是付款码，请勿给他人看");
  // Beside a WeChat Pay code, digits of unknown meaning are only warned of: the posters keep
  // the code they are for.
  if (const KindFound pay = Find(classed, QrCodeKind::WeChatPay); !pay.texts.isEmpty()) {
    codes.expected = pay.texts;
    // Two tills' codes on one poster: a customer may pay the wrong one.
    if (pay.texts.size() > 1) {
      const QString tills =
          pay.texts.size() == 2
              ? QStringLiteral("图片中有两个不同的微信收款码")
              : QStringLiteral("图片中有%1个不同的微信收款码").arg(pay.texts.size());
      codes.warning = codes.warning.isEmpty() ? tills : codes.warning + u'，' + tills;
    }
    return codes;
  }
  if (maybePaying) return codes;
  if (!Find(classed, QrCodeKind::Unknown).texts.isEmpty()) return codes;
  if (const KindFound other = Find(classed, QrCodeKind::OtherCollection); !other.texts.isEmpty()) {
    codes.warning = QStringLiteral("图片中是%1，不是微信收款码").arg(other.names.join(u'、'));
    return codes;
  }
  const KindFound cards = Find(classed, QrCodeKind::ContactCard);
  codes.warning = QStringLiteral("图片中是%1，不是收款码").arg(cards.names.join(u'、'));
  return codes;
}

}  // namespace plakora
