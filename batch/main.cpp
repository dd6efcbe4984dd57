// SPDX-License-Identifier: MIT
// plakora-batch: the window's posters for every chosen device and amount, without a display.
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHashFunctions>
#include <cfenv>

#include "platform_features.h"

#if PLAKORA_HAVE_MALLOPT
#include <malloc.h>
#endif

#include "batch_arguments.h"
#include "batch_help.h"
#include "batch_report.h"
#include "console.h"
#include "out_of_memory_exit.h"
#include "pdf_run.h"
#include "poster/layout/poster_geometry.h"
#include "poster/output/poster_names.h"
#include "poster_backdrop.h"
#include "poster_run.h"
#include "runtime/picture/decode_picture.h"
#include "runtime/platform/command_line_arguments.h"
#include "runtime/platform/desktop_folder.h"
#include "runtime/platform/fresh_glyphs.h"

namespace {

using namespace plakora;
using namespace plakora::batch;

int RefuseWithoutUsage(const QString& error) {
  PrintError(QStringLiteral("plakora-batch: %1\n").arg(error));
  return kExitBadArguments;
}

int Refuse(const QString& error) {
  return RefuseWithoutUsage(error + QStringLiteral("\n用 plakora-batch --help 查看用法。"));
}

QtMessageHandler qtHandler = nullptr;

// Qt's notes on the environment ("XDG_RUNTIME_DIR not set") are for developers, who turn
// them back on with QT_LOGGING_RULES; the merchant reads our own messages.
void QuietQtMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg ||
      qEnvironmentVariableIsSet("QT_LOGGING_RULES")) {
    qtHandler(type, context, message);
  }
}

// Print posters never overwrite screen posters of the same name.
constexpr const char* kPrintFolderName = "打印";

// Why the PDF cannot be written where it is asked for, or nothing. The posters' folder is made
// before the PDF is written, so the PDF may go there.
QString PdfPathProblem(const QString& path, const QString& posterFolder) {
  const QFileInfo pdf(path);
  if (pdf.isDir()) return QStringLiteral("这是一个文件夹");
  if (!pdf.dir().exists() && pdf.absolutePath() != posterFolder) {
    return QStringLiteral("文件夹“%1”不存在").arg(QDir::toNativeSeparators(pdf.absolutePath()));
  }
  return {};
}

QString AbsolutePath(const QString& path) {
  return QDir::cleanPath(QDir::current().absoluteFilePath(path));
}

int Run(const BatchOptions& options) {
  const QString desktopFolder = PosterFolderPath(GetDesktopFolder());
  const QString folder = !options.outFolder.isEmpty() ? AbsolutePath(options.outFolder)
                         : options.scale > 1
                             ? QDir(desktopFolder).filePath(QString::fromUtf8(kPrintFolderName))
                             : desktopFolder;
  const QString outArgument =
      options.outFolder.isEmpty()
          ? QStringLiteral("海报文件夹 “%1”").arg(QDir::toNativeSeparators(folder))
          : QStringLiteral("--out “%1”").arg(options.outFolder);
  if (QFileInfo(folder).exists() && !QFileInfo(folder).isDir()) {
    return Refuse(outArgument + QStringLiteral("：这是一个文件，不是文件夹"));
  }
  const QString pdfPath = options.pdf.isEmpty()      ? QString()
                          : options.pdfBesidePosters ? QDir(folder).filePath(options.pdf)
                                                     : AbsolutePath(options.pdf);
  if (!pdfPath.isEmpty()) {
    if (const QString problem = PdfPathProblem(pdfPath, folder); !problem.isEmpty()) {
      return Refuse(QStringLiteral("--pdf “%1”：%2").arg(options.pdf, problem));
    }
  }

  PosterSize size;
  std::optional<PrintPictureScale> print;
  if (options.scale > 1) {
    print = PrintPictureScale{static_cast<double>(options.scale), false};
    size.scale = options.scale;
    size.smallestModulePixels = options.print.smallestModulePixels(kPosterWidth * options.scale);
    size.dotsPerInch = options.print.dotsPerInch(kPosterWidth * options.scale);
  }
  const LoadedBackdrop picture = LoadBackdrop(options.picture, print);
  if (!picture.failure.isEmpty()) {
    // The arguments were right: the picture itself cannot make a poster.
    return RefuseWithoutUsage(
        QStringLiteral("--picture “%1”：%2").arg(options.picture, picture.failure));
  }
  if (!QDir().mkpath(folder)) return Refuse(outArgument + QStringLiteral("：无法创建文件夹"));

  const QList<PosterOrder> orders = PosterOrders(options);
  const bool showProgress = !options.quiet && StandardErrorIsTerminal();
  qsizetype done = 0;
  const QList<PosterOutcome> outcomes =
      MakePosters(picture, orders, folder, size, [&](const PosterOutcome& outcome) {
        ++done;
        if (showProgress) PrintError(ProgressLine(done, orders.size(), outcome));
      });
  PrintOut(Summary(outcomes, folder) + PrintLayoutSummary(options));
  if (pdfPath.isEmpty()) return ExitCode(outcomes);

  // The PDF's pictures have a resolution of their own.
  const LoadedBackdrop pdfPicture =
      LoadBackdrop(options.picture, PrintPictureScale{options.print.pictureScale(), true});
  PdfOutcome pdf;
  pdf.path = pdfPath;
  pdf.failure = !pdfPicture.failure.isEmpty() ? pdfPicture.failure : pdfPicture.printFailure;
  if (pdf.failure.isEmpty())
    pdf = MakePosterPdf(pdfPicture, orders, outcomes, options.print, pdfPath);
  PrintOut(PdfSummary(pdf));
  return ExitCode(outcomes, pdf);
}

}  // namespace

int main(int argc, char** argv) {
  InstallOutOfMemoryExit();
  std::fesetround(FE_TONEAREST);
  std::feclearexcept(FE_ALL_EXCEPT);
  plakora::LoadGlyphsAfresh();
#if PLAKORA_HAVE_MALLOPT
  // Each poster's pixels take 800 KB. Kept in the heap for the next poster rather than given
  // back and faulted in afresh, which here costs more than encoding them (bench/RESULTS.md).
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 128 << 20);
#endif

  const ParsedArguments parsed = ParseBatchArguments(CommandLineArguments(argc, argv));
  switch (parsed.request) {
    case BatchRequest::Help:
      PrintOut(HelpText());
      return kExitAllWritten;
    case BatchRequest::Version:
      PrintOut(VersionText());
      return kExitAllWritten;
    case BatchRequest::Refuse:
      return Refuse(parsed.error);
    case BatchRequest::Run:
      break;
  }

  // Qt's writer lists a PDF's fonts in hash order, which a random seed made differ from run
  // to run: the same orders now give the same PDF, but for its date.
  QHashSeed::setDeterministicGlobalSeed();
  // No display needed, whatever the environment says; Qt sees none of our arguments.
  qputenv("QT_QPA_PLATFORM", PLAKORA_HEADLESS_QPA);
  qtHandler = qInstallMessageHandler(QuietQtMessages);
  int qtArgc = 1;
  char* qtArgv[] = {argv[0], nullptr};
  QGuiApplication app(qtArgc, qtArgv);
  SetQtReaderAllocationLimit();
  return Run(parsed.options);
}
