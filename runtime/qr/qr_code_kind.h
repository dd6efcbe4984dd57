// SPDX-License-Identifier: MIT
// What a QR code is for, told by its text: a poster must carry a WeChat Pay collection code.
#pragma once

#include <QString>

namespace plakora {

enum class QrCodeKind {
  WeChatPay,        // a WeChat Pay collection code: the one a poster is for
  OtherCollection,  // another app's collection code: WeChat cannot pay it
  PayingCode,       // the code a customer shows a cashier to pay with: it opens their wallet
  MaybePayingCode,  // digits only, as other apps' paying codes are
  ContactCard,      // a WeChat contact or group card
  Unknown,          // anything else; an aggregator's or a bank's code may well collect
};

struct QrCodeClass {
  QrCodeKind kind = QrCodeKind::Unknown;
  QString name;  // as merchants name it ("支付宝收款码"); empty for unknown codes
};

// The kind of the code whose decoded text is `text`, read without the spaces, line breaks and
// byte-order mark around it. The scheme and host are compared without regard to case; a web
// code's host is compared whole, on http or https, at any port, never with a user part before
// it. No URL is ever a paying code.
QrCodeClass ClassifyQrCode(const QString& text);

}  // namespace plakora
