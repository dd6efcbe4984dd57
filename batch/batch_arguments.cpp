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

// One row of the option table: the long name and optional short name it is matched by, whether it
// takes a value, whether it may appear more than once, and the parser that stores that value in
// BatchOptions. `answers` marks an option that turns the whole line into a Help or Version request
// instead of a run.
struct OptionSpec {
  const char* longName;
  const char* shortName;  // nullptr: none
  bool takesValue;
  bool repeatable;
  ValueParser parse;
  MissingValue whenMissing = nullptr;  // nullptr: the value must be given
  BatchRequest answers = BatchRequest::Run;
};

// Each error message starts with the option as typed and its value in curly quotes; for example,
// Quoted("--scale", "9x") gives "--scale “9x”".
QString Quoted(const QString& name, const QString& value) {
  return QStringLiteral("%1 “%2”").arg(name, value);
}

// The value is stored as given. Nothing here checks that the file exists or can be read.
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

// The list replaces any earlier one rather than adding to it. The message from ParseDeviceNumbers
// follows the quoted option.
QString ParseDevices(const QString& name, const QString& value, BatchOptions& options) {
  auto devices = ParseDeviceNumbers(value);
  if (auto* error = std::get_if<QString>(&devices)) {
    return QStringLiteral("%1：%2").arg(Quoted(name, value), *error);
  }
  options.devices = std::get<QList<int>>(devices);
  return {};
}

// Appends with +=, so amounts from --amounts and from each --amount keep the order they had on the
// line.
QString ParseAmounts(const QString& name, const QString& value, BatchOptions& options) {
  auto amounts = AmountList(value);
  if (auto* error = std::get_if<QString>(&amounts)) {
    return QStringLiteral("%1：%2").arg(Quoted(name, value), *error);
  }
  options.amounts += std::get<QStringList>(amounts);
  return {};
}

// Takes one whole amount without checks, even an empty one or one containing commas, because it is
// never split as a list. Nothing can fail here, so the option's name goes unused.
QString ParseAmount(const QString&, const QString& value, BatchOptions& options) {
  options.amounts.append(value);
  return {};
}

// The value is empty only when given as "--out="; a missing value is refused earlier, since --out
// has no whenMissing.
QString ParseOut(const QString& name, const QString& value, BatchOptions& options) {
  if (value.isEmpty()) return QStringLiteral("%1 后面缺少文件夹").arg(name);
  options.outFolder = value;
  return {};
}

// Surrounding spaces are trimmed first. toInt refuses fractions and trailing text, so "2.5" and
// "3x" fail in the same way as 0 or anything above kLargestPosterScale.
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

// Only "--pdf=" reaches this with an empty value, and it is refused. A bare --pdf goes to
// PdfBesidePosters instead and never calls this.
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

// Both bounds are inclusive, so exactly kSmallestPrintWidthMm and exactly kLargestPrintWidthMm are
// both accepted.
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

// Sheet names are compared case-insensitively with SheetName, so "A4" and "a4" both match.
// "poster" must match exactly and leaves print.page as it already was.
QString ParsePage(const QString& name, const QString& value, BatchOptions& options) {
  for (const PdfPage page : {PdfPage::A4, PdfPage::A5, PdfPage::Letter}) {
    if (value.compare(SheetName(page), Qt::CaseInsensitive) == 0) {
      options.print.page = page;
      return {};
    }
  }
  if (value != QLatin1String("poster")) {
    return QStringLiteral("%1：纸张只能是 a4、a5、letter 或 poster").arg(Quoted(name, value));
  }
  return {};
}

// The named box is parsed, then the poster is fitted into it keeping its proportions. The fitted
// width must still lie in the printable range. Only after that are the size and its derived width
// both stored; a refusal names the width the box would have given.
QString ParseSize(const QString& name, const QString& value, BatchOptions& options) {
  const std::optional<QSizeF> box = PrintSizeBox(value);
  if (!box) {
    return QStringLiteral("%1：尺寸写作 a6、a5、a4、10x15cm 或 <宽>x<高>mm")
        .arg(Quoted(name, value));
  }
  const double width = FitPosterInto(*box).widthMm;
  if (width < kSmallestPrintWidthMm || width > kLargestPrintWidthMm) {
    return QStringLiteral("%1：海报在这个尺寸中宽 %2 毫米，印刷宽度应在 %3 到 %4 毫米之间")
        .arg(Quoted(name, value), MillimetreText(width))
        .arg(kSmallestPrintWidthMm)
        .arg(kLargestPrintWidthMm);
  }
  options.size = PrintSize{value, *box};
  options.print.widthMm = width;
  return {};
}

// Trimmed and parsed like --scale; the value may run from 1 to kMostPostersPerPage, both included.
QString ParsePerPage(const QString& name, const QString& value, BatchOptions& options) {
  bool ok = false;
  const int perPage = value.trimmed().toInt(&ok);
  if (!ok || perPage < 1 || perPage > kMostPostersPerPage) {
    return QStringLiteral("%1：每页张数是 1 到 %2 的整数")
        .arg(Quoted(name, value))
        .arg(kMostPostersPerPage);
  }
  options.print.perPage = perPage;
  return {};
}

// The test is written as a negated range check, so a value for which both comparisons are false,
// such as NaN, is refused as well.
QString ParseBleed(const QString& name, const QString& value, BatchOptions& options) {
  bool ok = false;
  const double bleed = value.trimmed().toDouble(&ok);
  if (!ok || !(bleed >= 0 && bleed <= kLargestBleedMm)) {
    return QStringLiteral("%1：出血是 0 到 %2 毫米之间的数")
        .arg(Quoted(name, value))
        .arg(kLargestBleedMm);
  }
  options.print.bleedMm = bleed;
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
    OptionSpec{"--size", nullptr, true, false, ParseSize},
    OptionSpec{"--page", nullptr, true, false, ParsePage},
    OptionSpec{"--per-page", nullptr, true, false, ParsePerPage},
    OptionSpec{"--bleed", nullptr, true, false, ParseBleed},
    OptionSpec{"--quiet", "-q", false, false, SetQuiet},
    OptionSpec{"--help", "-h", false, false, Answered, nullptr, BatchRequest::Help},
    OptionSpec{"--version", nullptr, false, false, Answered, nullptr, BatchRequest::Version},
};

// Matches the exact text of a long or short name: there are no abbreviations, and callers must
// strip "=value" first. The pointer is into the static table, so it stays valid for the program's
// life.
const OptionSpec* FindOption(const QString& name) {
  for (const OptionSpec& option : kOptions) {
    if (name == QLatin1String(option.longName) ||
        (option.shortName != nullptr && name == QLatin1String(option.shortName))) {
      return &option;
    }
  }
  return nullptr;
}

// Any options gathered so far are dropped; only the request and the message are set.
ParsedArguments Refuse(const QString& error) {
  ParsedArguments parsed;
  parsed.request = BatchRequest::Refuse;
  parsed.error = error;
  return parsed;
}

// Asking for help or the version is answered whatever else the line holds; help first.
BatchRequest AnsweredRequest(const QStringList& arguments) {
  // Only exact option names count here, so "--version --help" gives Help, and "--version --bogus"
  // gives Version because unknown words are skipped. An argument meant as another option's value,
  // like the -h in "--picture -h", still triggers help.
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
  const auto asked = [&given](const char* name) { return given.contains(QLatin1String(name)); };
  // Without a PDF, the sheet options are always refused. The width options are refused only at
  // scale 1, because a larger scale still uses the print width for its posters.
  if (options.pdf.isEmpty()) {
    for (const char* pdfOnly : {"--page", "--per-page", "--bleed"}) {
      if (asked(pdfOnly)) return QStringLiteral("%1 只用于 --pdf").arg(QLatin1String(pdfOnly));
    }
    for (const char* printOnly : {"--print-width", "--size"}) {
      if (options.scale == 1 && asked(printOnly)) {
        return QStringLiteral("%1 只用于 --pdf 或 --scale 2 以上").arg(QLatin1String(printOnly));
      }
    }
  }
  // Both options write print.widthMm, so allowing both would let the later one silently override
  // the earlier.
  if (asked("--size") && asked("--print-width")) {
    return QStringLiteral("--size 和 --print-width 只能用一个");
  }
  // Checked once all options are read, so the order of --page and --per-page on the line makes no
  // difference.
  if (asked("--per-page") && options.print.page == PdfPage::Poster) {
    return QStringLiteral("--per-page 要和 --page a4、a5 或 letter 一起用");
  }
  return {};
}

// The option that set the printed width, as given, for a message about it.
QString WidthArgument(const BatchOptions& options) {
  // A width from --print-width is reprinted through QString::number, so "90.0" as typed appears as
  // "90".
  return options.size
             ? Quoted(QStringLiteral("--size"), options.size->name)
             : Quoted(QStringLiteral("--print-width"), QString::number(options.print.widthMm));
}

// A poster alone on a sheet, centred, or several laid out for cutting: where they fit, and the
// width they take when none was asked for.
QString PlaceOnSheet(BatchOptions& options, const QSet<QString>& given) {
  PrintLayout& print = options.print;
  // Any --per-page or --bleed switches to laying out for cutting, even "--bleed 0".
  print.forCutting =
      given.contains(QStringLiteral("--per-page")) || given.contains(QStringLiteral("--bleed"));
  // A page the size of the poster has nothing to fit and no width to derive.
  if (print.page == PdfPage::Poster) return {};
  const QSizeF sheet = SheetMm(print.page);
  const QString sheetName = SheetName(print.page);
  if (!print.forCutting) {
    // A lone poster must fit the sheet as it stands, width against width and height against
    // height.
    if (print.widthMm <= sheet.width() && print.heightMm() <= sheet.height()) return {};
    // The widest poster that fits is limited either by the sheet's width or by the width whose
    // proportional height fills the sheet's height, whichever is smaller.
    const double largest = std::min(sheet.width(), sheet.height() * kPosterWidth / kPosterHeight);
    return QStringLiteral("%1：海报在 %2 纸上放不下（最宽 %3 毫米）")
        .arg(WidthArgument(options), sheetName, MillimetreText(TenthOfMmBelow(largest)));
  }
  // A width fixed by --size or --print-width is passed to ArrangeSheet. Otherwise it is left open
  // for the arrangement to choose.
  const bool widthGiven = options.size || given.contains(QStringLiteral("--print-width"));
  const SheetArrangement arrangement =
      ArrangeSheet(sheet, print.perPage, print.bleedMm,
                   widthGiven ? std::optional(print.widthMm) : std::nullopt);
  const QString bleed = print.bleedMm > 0
                            ? QStringLiteral("、出血 %1 毫米").arg(MillimetreText(print.bleedMm))
                            : QString();
  // Even the largest poster the arrangement allows is below the printable minimum, so the blame
  // falls on the count per page.
  if (arrangement.largestWidthMm < kSmallestPrintWidthMm) {
    return QStringLiteral("--per-page “%1”：%2 纸上放不下 %1 张海报%3（每张至少 %4 毫米宽）")
        .arg(print.perPage)
        .arg(sheetName, bleed)
        .arg(kSmallestPrintWidthMm);
  }
  // A printable largest width with no grid means the width asked for is what does not fit, so the
  // message names the option that set it.
  if (!arrangement.grid) {
    return QStringLiteral("%1：%2 纸每页 %3 张%4时每张最宽 %5 毫米，放不下 %6 毫米宽的海报")
        .arg(WidthArgument(options), sheetName)
        .arg(print.perPage)
        .arg(bleed, MillimetreText(arrangement.largestWidthMm), MillimetreText(print.widthMm));
  }
  // With no width asked for, posters take the largest width the arrangement allows.
  if (!widthGiven) print.widthMm = arrangement.largestWidthMm;
  return {};
}

}  // namespace

// Help and version are answered before anything is parsed. Then each argument is read in turn, the
// print options are checked against each other, the posters are placed on the sheet, and last the
// device and amount defaults are filled in. The first error at any stage refuses the whole line.
ParsedArguments ParseBatchArguments(const QStringList& arguments) {
  ParsedArguments parsed;
  parsed.request = AnsweredRequest(arguments);
  if (parsed.request != BatchRequest::Run) return parsed;

  BatchOptions& options = parsed.options;
  // Keyed by long name, so "-q" and "--quiet" count as one option for the once-only rule and in
  // CheckPrintSettings.
  QSet<QString> given;  // by long name
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    // Bare words and a lone "-" are refused, because no positional arguments are taken.
    if (!argument.startsWith(u'-') || argument == QLatin1String("-")) {
      return Refuse(QStringLiteral("多余的参数“%1”：plakora-batch 只接受选项").arg(argument));
    }
    // Only long options are split at "=", and at the first one: "--out=a=b" gives "a=b", while
    // "-q=x" stays whole and is refused as unknown.
    const qsizetype equals = argument.startsWith(QLatin1String("--")) ? argument.indexOf(u'=') : -1;
    const QString name = equals < 0 ? argument : argument.left(equals);
    const OptionSpec* option = FindOption(name);
    if (option == nullptr) return Refuse(QStringLiteral("未知的选项 %1").arg(name));
    const QString longName = QLatin1String(option->longName);
    // Checked before inserting, so only --amount may appear more than once.
    if (given.contains(longName) && !option->repeatable) {
      return Refuse(QStringLiteral("%1 只能给一次").arg(name));
    }
    given.insert(longName);

    // A value comes from "=", else from the next argument unless that starts with "--", else from
    // whenMissing, else the line is refused. So "--bleed -1" takes "-1", which ParseBleed then
    // refuses.
    QString value;
    if (!option->takesValue) {
      if (equals >= 0) return Refuse(QStringLiteral("%1 不带值").arg(name));
    } else if (equals >= 0) {
      value = argument.mid(equals + 1);
    } else if (i + 1 < arguments.size() && !arguments[i + 1].startsWith(QLatin1String("--"))) {
      // "--out --quiet" forgot the folder; a value of that form is given as --out=--x.
      value = arguments[++i];
    } else if (option->whenMissing != nullptr) {
      // whenMissing fills in the options itself, so the parser is skipped.
      option->whenMissing(options);
      continue;
    } else {
      return Refuse(QStringLiteral("%1 后面缺少值").arg(name));
    }
    // Parsing stops at the first option whose value is refused.
    if (const QString error = option->parse(name, value, options); !error.isEmpty()) {
      return Refuse(error);
    }
  }
  if (const QString error = CheckPrintSettings(options, given); !error.isEmpty()) {
    return Refuse(error);
  }
  if (const QString error = PlaceOnSheet(options, given); !error.isEmpty()) return Refuse(error);
  // Defaults are added only when nothing was given and every check has passed.
  if (options.devices.isEmpty()) {
    for (int device = kFirstDevice; device <= kLastDevice; ++device) options.devices.append(device);
  }
  if (options.amounts.isEmpty()) options.amounts.append(QString::fromUtf8(kDefaultAmount));
  return parsed;
}

}  // namespace plakora::batch
