// SPDX-License-Identifier: MIT
#include "batch_arguments.h"

#include <QSet>
#include <algorithm>
#include <array>
#include <optional>
#include <variant>

#include "amount_list.h"
#include "device_numbers.h"
#include "poster/layout/default_amount.h"
#include "poster/layout/poster_geometry.h"

namespace plakora::batch {
namespace {

// What an option makes of its value; `name` is the option as typed, for the message. Empty
// when the value was taken, else what is wrong with it.
using ValueParser = QString (*)(const QString& name, const QString& value, BatchOptions& options);
// What an option whose value may be left out means without it.
using MissingValue = void (*)(BatchOptions& options);

struct OptionSpec {
  const char* longName;
  const char* shortName;  // nullptr: none
  bool takesValue;
  bool repeatable;
  ValueParser parse;
  MissingValue whenMissing = nullptr;  // nullptr: the value must be given
  BatchRequest answers = BatchRequest::Run;
};

QString Quoted(const QString& name, const QString& value) {
  return QStringLiteral("%1 “%2”").arg(name, value);
}

QString ParsePicture(const QString& name, const QString& value, BatchOptions& options) {
  // What 全部生成.bat and 打印海报.bat pass when nothing was dropped on them: the hint is
  // said here, where a Windows console reads it whatever its code page.
  if (value.isEmpty()) {
    return QStringLiteral(
               "%1 后面缺少文件名（用 .bat 文件时，请把带有收款二维码的图片拖到它的图标上）")
        .arg(name);
  }
  options.picture = value;
  return {};
}

QString ParseDevices(const QString& name, const QString& value, BatchOptions& options) {
  auto devices = ParseDeviceNumbers(value);
  if (auto* error = std::get_if<QString>(&devices)) {
    return QStringLiteral("%1：%2").arg(Quoted(name, value), *error);
  }
  options.devices = std::get<QList<int>>(devices);
  return {};
}

QString ParseAmounts(const QString& name, const QString& value, BatchOptions& options) {
  auto amounts = AmountList(value);
  if (auto* error = std::get_if<QString>(&amounts)) {
    return QStringLiteral("%1：%2").arg(Quoted(name, value), *error);
  }
  options.amounts += std::get<QStringList>(amounts);
  return {};
}

QString ParseAmount(const QString&, const QString& value, BatchOptions& options) {
  options.amounts.append(value);
  return {};
}

QString ParseOut(const QString& name, const QString& value, BatchOptions& options) {
  if (value.isEmpty()) return QStringLiteral("%1 后面缺少文件夹").arg(name);
  options.outFolder = value;
  return {};
}

QString ParseScale(const QString& name, const QString& value, BatchOptions& options) {
  bool ok = false;
  const int scale = value.trimmed().toInt(&ok);
  if (!ok || scale < 1 || scale > kLargestPosterScale) {
    return QStringLiteral("%1：放大倍数是 1 到 %2 的整数")
        .arg(Quoted(name, value))
        .arg(kLargestPosterScale);
  }
  options.scale = scale;
  return {};
}

QString ParsePdf(const QString& name, const QString& value, BatchOptions& options) {
  if (value.isEmpty()) return QStringLiteral("%1 后面缺少文件名").arg(name);
  options.pdf = value;
  return {};
}

// 打印海报.bat names no file: its commands stay ASCII, which cmd.exe reads alike in every
// code page, and it cannot know where the desktop is.
void PdfBesidePosters(BatchOptions& options) {
  options.pdf = QString::fromUtf8(kPdfNameBesidePosters);
  options.pdfBesidePosters = true;
}

QString ParsePrintWidth(const QString& name, const QString& value, BatchOptions& options) {
  bool ok = false;
  const double width = value.trimmed().toDouble(&ok);
  if (!ok || width < kSmallestPrintWidthMm || width > kLargestPrintWidthMm) {
    return QStringLiteral("%1：印刷宽度是 %2 到 %3 毫米之间的数")
        .arg(Quoted(name, value))
        .arg(kSmallestPrintWidthMm)
        .arg(kLargestPrintWidthMm);
  }
  options.print.widthMm = width;
  return {};
}

QString ParsePage(const QString& name, const QString& value, BatchOptions& options) {
  if (value == QLatin1String("a4")) {
    options.print.page = PdfPage::A4;
  } else if (value != QLatin1String("poster")) {
    return QStringLiteral("%1：纸张只能是 a4 或 poster").arg(Quoted(name, value));
  }
  return {};
}

QString SetQuiet(const QString&, const QString&, BatchOptions& options) {
  options.quiet = true;
  return {};
}

QString Answered(const QString&, const QString&, BatchOptions&) { return {}; }

// The help text lists the options in batch_help.cpp.
constexpr std::array kOptions = {
    OptionSpec{"--picture", nullptr, true, false, ParsePicture},
    OptionSpec{"--devices", nullptr, true, false, ParseDevices},
    OptionSpec{"--amounts", nullptr, true, false, ParseAmounts},
    OptionSpec{"--amount", nullptr, true, true, ParseAmount},
    OptionSpec{"--out", nullptr, true, false, ParseOut},
    OptionSpec{"--scale", nullptr, true, false, ParseScale},
    OptionSpec{"--pdf", nullptr, true, false, ParsePdf, PdfBesidePosters},
    OptionSpec{"--print-width", nullptr, true, false, ParsePrintWidth},
    OptionSpec{"--page", nullptr, true, false, ParsePage},
    OptionSpec{"--quiet", "-q", false, false, SetQuiet},
    OptionSpec{"--help", "-h", false, false, Answered, nullptr, BatchRequest::Help},
    OptionSpec{"--version", nullptr, false, false, Answered, nullptr, BatchRequest::Version},
};

const OptionSpec* FindOption(const QString& name) {
  for (const OptionSpec& option : kOptions) {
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

// Asking for help or the version is answered whatever else the line holds; help first.
BatchRequest AnsweredRequest(const QStringList& arguments) {
  BatchRequest request = BatchRequest::Run;
  for (const QString& argument : arguments) {
    const OptionSpec* option = FindOption(argument);
    if (option == nullptr || option->answers == BatchRequest::Run) continue;
    if (option->answers == BatchRequest::Help) return BatchRequest::Help;
    request = option->answers;
  }
  return request;
}

// Print settings that would change nothing are most likely a forgotten option.
QString CheckPrintSettings(const BatchOptions& options, const QSet<QString>& given) {
  if (options.pdf.isEmpty() && given.contains(QStringLiteral("--page"))) {
    return QStringLiteral("--page 只用于 --pdf");
  }
  if (options.pdf.isEmpty() && options.scale == 1 &&
      given.contains(QStringLiteral("--print-width"))) {
    return QStringLiteral("--print-width 只用于 --pdf 或 --scale 2 以上");
  }
  if (options.print.page == PdfPage::A4 &&
      (options.print.widthMm > kA4WidthMm || options.print.heightMm() > kA4HeightMm)) {
    return QStringLiteral("--print-width “%1”：海报在 A4 纸上放不下（最宽 %2 毫米）")
        .arg(options.print.widthMm)
        .arg(std::min(kA4WidthMm, kA4HeightMm * kPosterWidth / kPosterHeight), 0, 'f', 0);
  }
  return {};
}

}  // namespace

ParsedArguments ParseBatchArguments(const QStringList& arguments) {
  ParsedArguments parsed;
  parsed.request = AnsweredRequest(arguments);
  if (parsed.request != BatchRequest::Run) return parsed;

  BatchOptions& options = parsed.options;
  QSet<QString> given;  // by long name
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    if (!argument.startsWith(u'-') || argument == QLatin1String("-")) {
      return Refuse(QStringLiteral("多余的参数“%1”：plakora-batch 只接受选项").arg(argument));
    }
    const qsizetype equals = argument.startsWith(QLatin1String("--")) ? argument.indexOf(u'=') : -1;
    const QString name = equals < 0 ? argument : argument.left(equals);
    const OptionSpec* option = FindOption(name);
    if (option == nullptr) return Refuse(QStringLiteral("未知的选项 %1").arg(name));
    const QString longName = QLatin1String(option->longName);
    if (given.contains(longName) && !option->repeatable) {
      return Refuse(QStringLiteral("%1 只能给一次").arg(name));
    }
    given.insert(longName);

    QString value;
    if (!option->takesValue) {
      if (equals >= 0) return Refuse(QStringLiteral("%1 不带值").arg(name));
    } else if (equals >= 0) {
      value = argument.mid(equals + 1);
    } else if (i + 1 < arguments.size() && !arguments[i + 1].startsWith(QLatin1String("--"))) {
      // "--out --quiet" forgot the folder; a value of that form is given as --out=--x.
      value = arguments[++i];
    } else if (option->whenMissing != nullptr) {
      option->whenMissing(options);
      continue;
    } else {
      return Refuse(QStringLiteral("%1 后面缺少值").arg(name));
    }
    if (const QString error = option->parse(name, value, options); !error.isEmpty()) {
      return Refuse(error);
    }
  }
  if (const QString error = CheckPrintSettings(options, given); !error.isEmpty()) {
    return Refuse(error);
  }
  if (options.devices.isEmpty()) {
    for (int device = kFirstDevice; device <= kLastDevice; ++device) options.devices.append(device);
  }
  if (options.amounts.isEmpty()) options.amounts.append(QString::fromUtf8(kDefaultAmount));
  return parsed;
}

}  // namespace plakora::batch
