// SPDX-License-Identifier: MIT
#include "device_numbers.h"

#include <QStringList>

namespace plakora::batch {
namespace {

// Marks text that is not a whole number of at least zero; because Number refuses negatives, -1
// cannot be mistaken for a real device number.
constexpr int kNotANumber = -1;

int Number(const QString& text) {
  bool ok = false;
  const int number = text.trimmed().toInt(&ok);
  // A minus sign never gets this far as part of a number: "-2" is split at its '-' first, and the
  // empty text before it is refused here.
  return ok && number >= 0 ? number : kNotANumber;
}

}  // namespace

std::variant<QList<int>, QString> ParseDeviceNumbers(const QString& text) {
  if (text.trimmed().isEmpty()) return QStringLiteral("没有设备编号");
  QList<int> devices;
  // A single number such as "5" splits into one end, so its front and back are both 5, and it is
  // made as the range 5-5.
  for (const QString& item : text.split(u',')) {
    const QStringList ends = item.split(u'-');
    const int first = Number(ends.front());
    const int last = Number(ends.back());
    // "1-2-3" has three ends. An empty item, as in "1,,3", trims to empty text, which is not a
    // number.
    if (ends.size() > 2 || first == kNotANumber || last == kNotANumber) {
      return QStringLiteral("“%1”不是设备编号，也不是 1-3 这样的范围").arg(item.trimmed());
    }
    for (const int number : {first, last}) {
      if (number < kFirstDevice || number > kLastDevice) {
        return QStringLiteral("没有 %1 号设备，设备编号是 %2 到 %3")
            .arg(number)
            .arg(kFirstDevice)
            .arg(kLastDevice);
      }
    }
    if (first > last) {
      return QStringLiteral("范围“%1”从大到小，请写作 %2-%3")
          .arg(item.trimmed())
          .arg(last)
          .arg(first);
    }
    for (int device = first; device <= last; ++device) {
      // Each device is kept once, where it first appears: "3,1-3" gives 3, 1, 2.
      if (!devices.contains(device)) devices.append(device);
    }
  }
  return devices;
}

}  // namespace plakora::batch
