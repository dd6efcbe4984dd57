// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>
#include <variant>

namespace plakora::batch {

// The amounts of --amounts, parted at "," "，" and "、", each as typed; or why the list is
// refused: an empty amount is most likely a slip of the comma, a piece that starts with 0 the
// rest of a number written with thousands separators ("1,000").
std::variant<QStringList, QString> AmountList(const QString& value);

}  // namespace plakora::batch
