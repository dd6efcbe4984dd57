// SPDX-License-Identifier: MIT
#include "batch_arguments.h"

#include <QSet>
#include <array>
#include <variant>

#include "device_numbers.h"

namespace plakora::batch {
namespace {

enum class Option { Picture, Devices, Amounts, Amount, Out, Quiet, Help, Version };

struct OptionName {
  Option option;
  const char* longName;
  const char* shortName;  // nullptr: none
  bool takesValue;
  bool repeatable;
};

// Add new options here; the help text lists them in batch_help.cpp.
constexpr std::array kOptions = {
    OptionName{Option::Picture, "--picture", nullptr, true, false},
    OptionName{Option::Devices, "--devices", nullptr, true, false},
    OptionName{Option::Amounts, "--amounts", nullptr, true, false},
    OptionName{Option::Amount, "--amount", nullptr, true, true},
    OptionName{Option::Out, "--out", nullptr, true, false},
    OptionName{Option::Quiet, "--quiet", "-q", false, false},
    OptionName{Option::Help, "--help", "-h", false, false},
    OptionName{Option::Version, "--version", nullptr, false, false},
};

const OptionName* FindOption(const QString& name) {
  for (const OptionName& option : kOptions) {
    if (name == QLatin1String(option.longName) ||
        (option.shortName != nullptr && name == QLatin1String(option.shortName))) {
      return &option;
    }
  }
  return nullptr;
}

ParsedArguments Refuse(const QString& error) {
  ParsedArguments parsed;
  parsed.request = BatchRequest::Refuse;
  parsed.error = error;
  return parsed;
}

QString Quoted(const QString& name, const QString& value) {
  return QStringLiteral("%1 “%2”").arg(name, value);
}

// The amounts of --amounts; an empty one is most likely a slip of the comma.
std::variant<QStringList, QString> AmountList(const QString& value) {
  const QStringList amounts = value.split(u',');
  for (qsizetype i = 0; i < amounts.size(); ++i) {
    if (amounts[i].trimmed().isEmpty()) {
      return QStringLiteral("第 %1 个金额是空的（空金额请用 --amount \"\"）").arg(i + 1);
    }
  }
  return amounts;
}

}  // namespace

ParsedArguments ParseBatchArguments(const QStringList& arguments) {
  ParsedArguments parsed;
  BatchOptions& options = parsed.options;
  QSet<Option> given;
  // Asking for help or the version is answered whatever else the line holds.
  for (const QString& argument : arguments) {
    const OptionName* option = FindOption(argument);
    if (option != nullptr && option->option == Option::Help) parsed.request = BatchRequest::Help;
    if (option != nullptr && option->option == Option::Version &&
        parsed.request != BatchRequest::Help) {
      parsed.request = BatchRequest::Version;
    }
  }
  if (parsed.request != BatchRequest::Run) return parsed;

  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    if (!argument.startsWith(u'-') || argument == QLatin1String("-")) {
      return Refuse(QStringLiteral("多余的参数“%1”：plakora-batch 只接受选项").arg(argument));
    }
    const qsizetype equals = argument.startsWith(QLatin1String("--")) ? argument.indexOf(u'=') : -1;
    const QString name = equals < 0 ? argument : argument.left(equals);
    const OptionName* option = FindOption(name);
    if (option == nullptr) return Refuse(QStringLiteral("未知的选项 %1").arg(name));
    if (given.contains(option->option) && !option->repeatable) {
      return Refuse(QStringLiteral("%1 只能给一次").arg(name));
    }
    given.insert(option->option);

    QString value;
    if (option->takesValue) {
      if (equals >= 0) {
        value = argument.mid(equals + 1);
      } else if (i + 1 < arguments.size() && !arguments[i + 1].startsWith(QLatin1String("--"))) {
        // "--out --quiet" forgot the folder; a value of that form is given as --out=--x.
        value = arguments[++i];
      } else {
        return Refuse(QStringLiteral("%1 后面缺少值").arg(name));
      }
    } else if (equals >= 0) {
      return Refuse(QStringLiteral("%1 不带值").arg(name));
    }

    switch (option->option) {
      case Option::Picture:
        if (value.isEmpty()) return Refuse(QStringLiteral("%1 后面缺少文件名").arg(name));
        options.picture = value;
        break;
      case Option::Devices: {
        auto devices = ParseDeviceNumbers(value);
        if (auto* error = std::get_if<QString>(&devices)) {
          return Refuse(QStringLiteral("%1：%2").arg(Quoted(name, value), *error));
        }
        options.devices = std::get<QList<int>>(devices);
        break;
      }
      case Option::Amounts: {
        auto amounts = AmountList(value);
        if (auto* error = std::get_if<QString>(&amounts)) {
          return Refuse(QStringLiteral("%1：%2").arg(Quoted(name, value), *error));
        }
        options.amounts += std::get<QStringList>(amounts);
        break;
      }
      case Option::Amount:
        options.amounts.append(value);
        break;
      case Option::Out:
        if (value.isEmpty()) return Refuse(QStringLiteral("%1 后面缺少文件夹").arg(name));
        options.outFolder = value;
        break;
      case Option::Quiet:
        options.quiet = true;
        break;
      case Option::Help:
      case Option::Version:
        break;  // answered above
    }
  }
  if (options.devices.isEmpty()) {
    for (int device = kFirstDevice; device <= kLastDevice; ++device) options.devices.append(device);
  }
  if (options.amounts.isEmpty()) options.amounts.append(QStringLiteral("10"));
  return parsed;
}

}  // namespace plakora::batch
