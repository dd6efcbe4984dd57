// SPDX-License-Identifier: MIT
#include "batch_arguments.h"

#include <QSet>
#include <algorithm>
#include <array>
#include <optional>
#include <variant>

#include "device_numbers.h"
#include "poster/layout/default_amount.h"
#include "poster/layout/poster_geometry.h"
#include "poster/model/amount_text.h"

namespace plakora::batch {
namespace {

enum class Option {
  Picture,
  Devices,
  Amounts,
  Amount,
  Out,
  Scale,
  Pdf,
  PrintWidth,
  Page,
  Quiet,
  Help,
  Version
};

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
    OptionName{Option::Scale, "--scale", nullptr, true, false},
    OptionName{Option::Pdf, "--pdf", nullptr, true, false},
    OptionName{Option::PrintWidth, "--print-width", nullptr, true, false},
    OptionName{Option::Page, "--page", nullptr, true, false},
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

// "000" or "050": no one writes an amount so; it is what a thousands separator leaves.
bool LooksLikeDigitGroup(const QString& typed) {
  const QString amount = CleanAmount(typed);
  return amount.size() >= 2 && amount[0] == u'0' && amount[1].isDigit();
}

// What parts amounts in --amounts: the ASCII comma, and the full-width comma and the
// enumeration comma that a Chinese input method types.
bool IsAmountSeparator(QChar c) { return c == u',' || c == u'，' || c == u'、'; }

// A piece of --amounts and where it lies in the value.
struct AmountPiece {
  QString text;
  qsizetype start;
};

QList<AmountPiece> AmountPieces(const QString& value) {
  QList<AmountPiece> pieces;
  qsizetype start = 0;
  for (qsizetype i = 0; i <= value.size(); ++i) {
    if (i == value.size() || IsAmountSeparator(value[i])) {
      pieces.append({value.mid(start, i - start), start});
      start = i + 1;
    }
  }
  return pieces;
}

// The amounts of --amounts; an empty one is most likely a slip of the comma, a piece that
// starts with 0 the rest of a number written with thousands separators ("1,000").
std::variant<QStringList, QString> AmountList(const QString& value) {
  const QList<AmountPiece> pieces = AmountPieces(value);
  QStringList amounts;
  for (qsizetype i = 0; i < pieces.size(); ++i) {
    const QString& amount = pieces[i].text;
    if (amount.trimmed().isEmpty()) {
      return QStringLiteral("第 %1 个金额是空的（空金额请用 --amount \"\"）").arg(i + 1);
    }
    if (LooksLikeDigitGroup(amount)) {
      // The whole number, as typed: the piece before and the groups that follow it.
      qsizetype last = i;
      while (last + 1 < pieces.size() && LooksLikeDigitGroup(pieces[last + 1].text)) ++last;
      const AmountPiece& first = pieces[std::max<qsizetype>(i - 1, 0)];
      const qsizetype end = pieces[last].start + pieces[last].text.size();
      const QString number = value.mid(first.start, end - first.start).trimmed();
      QString digits;
      for (qsizetype j = std::max<qsizetype>(i - 1, 0); j <= last; ++j) {
        digits += pieces[j].text.trimmed();
      }
      return QStringLiteral(
                 "第 %1 个金额“%2”以 0 开头，逗号像是千位分隔符："
                 "“%3”是一个金额时请用 --amount \"%3\"，或在 --amounts 中写作 %4")
          .arg(i + 1)
          .arg(amount, number, digits);
    }
    amounts.append(amount);
  }
  return amounts;
}

std::optional<int> Scale(const QString& value) {
  bool ok = false;
  const int scale = value.trimmed().toInt(&ok);
  return ok && scale >= 1 && scale <= kLargestPosterScale ? std::optional(scale) : std::nullopt;
}

std::optional<double> PrintWidth(const QString& value) {
  bool ok = false;
  const double width = value.trimmed().toDouble(&ok);
  return ok && width >= kSmallestPrintWidthMm && width <= kLargestPrintWidthMm
             ? std::optional(width)
             : std::nullopt;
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
      } else if (option->option == Option::Pdf) {
        // 打印海报.bat names no file: its commands stay ASCII, which cmd.exe reads alike in
        // every code page, and it cannot know where the desktop is.
        value = QString::fromUtf8(kPdfNameBesidePosters);
        options.pdfBesidePosters = true;
      } else {
        return Refuse(QStringLiteral("%1 后面缺少值").arg(name));
      }
    } else if (equals >= 0) {
      return Refuse(QStringLiteral("%1 不带值").arg(name));
    }

    switch (option->option) {
      case Option::Picture:
        // What 全部生成.bat and 打印海报.bat pass when nothing was dropped on them: the hint is
        // said here, where a Windows console reads it whatever its code page.
        if (value.isEmpty()) {
          return Refuse(
              QStringLiteral(
                  "%1 后面缺少文件名（用 .bat 文件时，请把带有收款二维码的图片拖到它的图标上）")
                  .arg(name));
        }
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
      case Option::Scale: {
        const auto scale = Scale(value);
        if (!scale) {
          return Refuse(QStringLiteral("%1：放大倍数是 1 到 %2 的整数")
                            .arg(Quoted(name, value))
                            .arg(kLargestPosterScale));
        }
        options.scale = *scale;
        break;
      }
      case Option::Pdf:
        if (value.isEmpty()) return Refuse(QStringLiteral("%1 后面缺少文件名").arg(name));
        options.pdf = value;
        break;
      case Option::PrintWidth: {
        const auto width = PrintWidth(value);
        if (!width) {
          return Refuse(QStringLiteral("%1：印刷宽度是 %2 到 %3 毫米之间的数")
                            .arg(Quoted(name, value))
                            .arg(kSmallestPrintWidthMm)
                            .arg(kLargestPrintWidthMm));
        }
        options.print.widthMm = *width;
        break;
      }
      case Option::Page:
        if (value == QLatin1String("a4")) {
          options.print.page = PdfPage::A4;
        } else if (value != QLatin1String("poster")) {
          return Refuse(QStringLiteral("%1：纸张只能是 a4 或 poster").arg(Quoted(name, value)));
        }
        break;
      case Option::Quiet:
        options.quiet = true;
        break;
      case Option::Help:
      case Option::Version:
        break;  // answered above
    }
  }
  // Print settings that would change nothing are most likely a forgotten option.
  if (options.pdf.isEmpty() && given.contains(Option::Page)) {
    return Refuse(QStringLiteral("--page 只用于 --pdf"));
  }
  if (options.pdf.isEmpty() && options.scale == 1 && given.contains(Option::PrintWidth)) {
    return Refuse(QStringLiteral("--print-width 只用于 --pdf 或 --scale 2 以上"));
  }
  if (options.print.page == PdfPage::A4 &&
      (options.print.widthMm > kA4WidthMm || options.print.heightMm() > kA4HeightMm)) {
    return Refuse(
        QStringLiteral("--print-width “%1”：海报在 A4 纸上放不下（最宽 %2 毫米）")
            .arg(options.print.widthMm)
            .arg(std::min(kA4WidthMm, kA4HeightMm * kPosterWidth / kPosterHeight), 0, 'f', 0));
  }
  if (options.devices.isEmpty()) {
    for (int device = kFirstDevice; device <= kLastDevice; ++device) options.devices.append(device);
  }
  if (options.amounts.isEmpty()) options.amounts.append(QString::fromUtf8(kDefaultAmount));
  return parsed;
}

}  // namespace plakora::batch
